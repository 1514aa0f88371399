#pragma once

#include "products/fnc/FncFingering.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>

namespace fnc
{
/** Finds the lowest sounding string of the fingering in the state tree and names its pitch
    in the chord's spelling (flats for flat chords, sharps otherwise). */
class FncBassNoteFinder
{
public:
    explicit FncBassNoteFinder (juce::ValueTree stateTree);

    /** With every string muted: "C" beside fret 4. */
    FncFingering::BassNote findBassNote() const;
    juce::String spellForChord (const juce::String& pitchName) const;

private:
    juce::ValueTree state;
    std::array<int, 4> openMidi; // strings 1 to 4
};
} // namespace fnc
