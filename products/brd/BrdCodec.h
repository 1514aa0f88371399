#pragma once

#include <juce_data_structures/juce_data_structures.h>

class WebSocketAction;

/** The walking-bass tool's two host requests as data: the "fetch" reply decoded into the
    selection tree (`SCORE`), the selection tree encoded as the "write" argument, and the checks
    that keep a reply within what the generator can turn into notes. */
namespace brd
{
/** Longest bar accepted, in ticks (a 64/4 bar); the shortest is 1. */
constexpr int maxBarLength = 16384;
/** Most quarter-note beats a selection may hold, counted from each bar's start as the generator
    places them, which caps the notes of one run. */
constexpr int maxBeats = 10000;
/** Most pitches a chord symbol's pitch list may name: one of each MIDI pitch. */
constexpr int maxChordPitches = 128;

/** Empties the tree and fills it from the reply; false, leaving it empty, when the reply is
    not an object. Every number is read with music::varToInt. */
bool decodeFetchResult (juce::ValueTree& selection, const juce::var& reply);

/** Sets the write request's argument to {"score": {"staffList": [...]}} for every `STAFF` that
    has a `STAFF_BAR_LIST`. */
void encodeWritePayload (WebSocketAction& write, const juce::ValueTree& selection);

/** Why the selection cannot be filled (bars out of length or out of order, too many beats,
    chord symbols of the staff outside the selected bars, with pitches outside MIDI or with longer
    pitch or suffix lists than a chord can mean), or empty when it can. */
juce::String findSelectionProblem (const juce::ValueTree& selection, const juce::ValueTree& staff);

/** What stopped a "write" that the host refused: a note it would not add, or a bar it no
    longer has. */
juce::String describeWriteRefusal (const juce::var& reply);
/** What a refused write left in the passage: as it was, or what the host plug-in could not put
    back (its "lost" list, the first few named), or that the user must undo. */
juce::String describeRestore (const juce::var& reply);

/** The `NOTE`s in the staff's bars. */
int countNotes (const juce::ValueTree& staff);
} // namespace brd
