#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Commands that write music anew: notes, chords, rests and tuplets from the model, and a passage
// rewritten at half or double its note values.
namespace nvk
{
/** Quarter notes of a tick count as messages show them: at most six significant digits, no trailing zeros. */
juce::String quarterNotesText (double ticks);

/** Note names as {"pitch", "diatonic"} entries; a value that is not an array is a rest (an empty list). */
bool readPitchList (const juce::var& value, juce::Array<juce::var>& list, juce::String& error);

/** Checks and normalises the command's "tuplets", counting their inner notes and widening the first
    and last bar (0 until a bar is seen). */
bool checkTuplets (const juce::var& args, const juce::var& context, juce::Array<juce::var>& tuplets, int& innerNotes,
                   int& firstBar, int& lastBar, juce::String& error);

CommandSpec writeNotes();
CommandSpec scaleDurations();
} // namespace nvk
