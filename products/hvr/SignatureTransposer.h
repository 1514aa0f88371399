#pragma once

#include "products/hvr/AccidentalModel.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace hvr
{
/** A note of the natural scale with an alteration in semitones. */
struct ScalePitch
{
    int diatonic = 0;
    double alteration = 0.0;

    static ScalePitch fromSemitones (int diatonic, double semitones);
    /** The natural pitch's semitone value: 0, 2, 4, 5, 7, 9, 11 within each octave of 12. */
    static int naturalSemitones (int diatonic);
    double semitones() const { return naturalSemitones (diatonic) + alteration; }
};

/** One accidental of a transposed signature. */
struct TransposedAccidental
{
    int pitchClass = 0;
    AccidentalType type = Natural;
    /** Where the concert pitch class first stood in the concert signature (largest int if never). */
    int orderKey = 0;
};

/** A letter a transposed staff needs altered by an amount no accidental of a signature holds. */
struct UnwritableAccidental
{
    int pitchClass = 0;
    double alteration = 0.0; // semitones: 2, -2, 1.5 or -1.5
};

/** The nearest of -1, -0.5, 0, 0.5, 1 to an alteration, as its type (0 is Natural). */
AccidentalType nearestAccidental (double alteration);

/** The signature a staff with this transposition shows for the concert signature: its
    accidentals in the conventional order (a new "SIGNATURE"). A letter whose written alteration
    none of the five kinds holds (a double sharp, three quarter tones) would sound wrong with the
    nearest kind: it is left out, and listed in unwritable when one is given. */
juce::ValueTree layoutSignatureForStaff (const juce::ValueTree& concertSignature, int diatonicTransposition, int chromaticTransposition,
                                         std::vector<UnwritableAccidental>* unwritable = nullptr);
} // namespace hvr
