#pragma once

#include <juce_core/juce_core.h>

#include <map>

/** The small map form used inside settings values and older tab entries:
    {key:value, key:"value, with comma"}. */
namespace lmv::maptext
{
using Map = std::map<juce::String, juce::String>;

/** Reads a map text; pieces without a key are skipped and the first of two equal keys stays. */
Map parse (const juce::String& text);

/** Writes the entries in key order, quoting the values that hold a comma or a colon. */
juce::String write (const Map& map);
} // namespace lmv::maptext
