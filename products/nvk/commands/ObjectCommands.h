#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Objects attached to the staves, chosen by kind in a range of bars: deleted, selected or moved.
namespace nvk
{
/** Reads a list of kinds, each of which must be in the allowed list; repeats are dropped, the
    first keeping its place. */
bool readObjectKinds (const juce::var& args, const juce::String& name, const juce::StringArray& allowed, juce::StringArray& kinds,
                      juce::String& error);
/** The elements of an array joined with ", "; empty for anything else. */
juce::String kindsText (const juce::var& value);

CommandSpec deleteObjects();
CommandSpec selectObjects();
CommandSpec moveObjects();
} // namespace nvk
