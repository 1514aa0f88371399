#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <vector>

namespace brd
{
/** One beat of a bass line; a beat without a pitch stays silent. */
struct BeatNote
{
    std::optional<int> pitch;
};

/** One chord symbol and the beats it owns up to the next chord. */
struct ChordSlot
{
    juce::ValueTree chord;
    /** `NOTE` with barNumber, position, duration and the folded bass; invalid when the chord's
        bar is not in the selection. */
    juce::ValueTree rootNote;
    int ticksToNextChord = 0;
    /** The root, then the jump when the chord lasts three beats or more. */
    std::vector<BeatNote> fixedBeats;
    /** Fill beats, then the approach note. */
    std::vector<BeatNote> freeBeats;
    bool descending = false;
    std::vector<int> approachCandidates;
};
} // namespace brd
