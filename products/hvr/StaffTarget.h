#pragma once

#include "products/hvr/HvrIds.h"
#include "products/hvr/SignatureTransposer.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace hvr
{
/** One staff the signature is written to, as the host reported it, with its own layout. */
struct StaffTarget
{
    int staffNum = 0;
    juce::String staffName; // the instrument's full name, empty when the host gave none
    int diatonicTransposition = 0;
    int chromaticTransposition = 0;
    int centralDiatonicPitch = 41;
    juce::String clefStyleId { "clef.treble" };
    juce::ValueTree layout { ids::SIGNATURE_LAYOUT };
    /** What the staff's signature could not hold (see layoutSignatureForStaff). */
    std::vector<UnwritableAccidental> unwritable;

    /** Whole octaves (or none): the staff shows the drawn signature itself. */
    bool isOctaveTransposition() const { return diatonicTransposition % 7 == 0 && chromaticTransposition % 12 == 0; }
};
} // namespace hvr
