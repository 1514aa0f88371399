#pragma once

#include "products/hvr/Dys.h"

#include <array>

/** Where each accidental of a staff's signature stands on that staff, as the offsets ("DYS") of
    the staff's layout. */
namespace hvr
{
enum class AccidentalFamily
{
    sharps,
    flats
};

/** Among the pitches of a class around the target (three octaves either side), the nearest;
    the lower one on a tie. */
int nearestDiatonicPitch (int pitchClass, int target);

/** The conventional positions of the seven sharps or flats on a staff with middle line c, one
    per letter in the family's order (F C G D A E B, or B E A D G C F). */
std::array<int, 7> keySignaturePositions (AccidentalFamily family, bool tenor, int c);

/** Offsets by the clef's conventional key-signature positions (naturals at the nearest pitch of
    their letter), folded into the staff. */
void clefLayout (juce::ValueTree layout, const juce::String& clefStyleId, int c);
/** Offsets that keep each drawn distance from the middle line as closely as the letter allows;
    folded into the staff unless c is the treble staff's 41. */
void drawnLayout (juce::ValueTree layout, const Dys& drawn, int c);
/** Moves every offset by octaves until it lies within 5 steps of the middle line. */
void foldOffsetsToStaff (juce::ValueTree layout, int c);
} // namespace hvr
