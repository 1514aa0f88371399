#pragma once

#include "products/hvr/HvrIds.h"

#include <juce_data_structures/juce_data_structures.h>

namespace hvr
{
/** One staff the signature is written to, as the host reported it, with its own layout. */
struct StaffTarget
{
    int staffNum = 0;
    int diatonicTransposition = 0;
    int chromaticTransposition = 0;
    int centralDiatonicPitch = 41;
    juce::String clefStyleId { "clef.treble" };
    juce::ValueTree layout { ids::SIGNATURE_LAYOUT };

    /** Whole octaves (or none): the staff shows the drawn signature itself. */
    bool isOctaveTransposition() const { return diatonicTransposition % 7 == 0 && chromaticTransposition % 12 == 0; }
};
} // namespace hvr
