#pragma once

#include <juce_core/juce_core.h>

class Interval;

/** A spelled pitch: letter, scientific octave and alteration, so F#4 and Gb4 stay apart. */
class Pitch
{
public:
    /** Step: A 0, B 1, C 2, D 3, E 4, F 5, G 6; C4 is middle C. */
    Pitch (int step, int octave, int alteration);
    explicit Pitch (const juce::String& text);

    /** Letter, accidentals and octave; never fails (unknown letters read as C). */
    static Pitch fromString (const juce::String& text);
    /** Spelled with sharps. */
    static Pitch fromMidiNumber (int midi);
    static Pitch fromDiatonicNumber (int diatonic, int alteration);
    /** The pitch with that diatonic number that sounds that MIDI number. */
    static Pitch fromDiatonicAndMidi (int diatonic, int midi);

    int getMidiNumber() const;
    /** Seven to the octave, C4 = 35. */
    int getDiatonicNumber() const;
    static int midiFromDiatonic (int diatonic, int alteration);

    int getStep() const { return step; }
    int getOctave() const { return octave; }
    int getAlteration() const { return alteration; }
    void setOctave (int newOctave) { octave = newOctave; }
    void setAlteration (int newAlteration) { alteration = newAlteration; }

    /** Letter, accidentals and octave: "F#4", "Bb3", "C-1". */
    juce::String toString() const;
    /** Letter and accidentals: "F#". */
    juce::String getName() const;
    juce::String getLetter() const;
    /** "#" to "###" and "b" to "bbb"; any other alteration prints nothing. */
    juce::String getAccidentalString() const;

    /** The pitch an interval away, spelled with the letter the interval's number demands. */
    Pitch transposed (const Interval& interval) const;

    /** Octaves read from text saturate at plus or minus this, so that every number derived from a
        parsed pitch, and from transposing it by a parsed interval, fits an int. */
    static constexpr int octaveLimit = 10'000'000;

    static int stepFromLetter (const juce::String& text);
    static int stepFromDiatonic (int diatonic);
    static int octaveFromString (const juce::String& text);
    static int alterationFromString (const juce::String& text);
    static int naturalSemitone (int step);

    bool operator== (const Pitch&) const = default;

private:
    int step = 2;
    int octave = 4;
    int alteration = 0;
};
