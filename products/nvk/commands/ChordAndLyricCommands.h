#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Chord symbols and lyrics: lists of events, each at its own bar and position on one staff.
namespace nvk
{
/** How a chord symbol is shown: "instrument", "text", "diagram", "both". */
const juce::StringArray& chordSymbolForms();

/** Checks one entry's bar and position; every error starts with the prefix naming the entry. */
bool checkEventPosition (const juce::var& args, const juce::var& entry, const juce::var& context, const juce::String& prefix,
                         int& bar, int& position, juce::String& error);

CommandSpec addLyrics();
CommandSpec addChordSymbols();
} // namespace nvk
