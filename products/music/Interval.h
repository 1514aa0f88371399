#pragma once

#include <juce_core/juce_core.h>

class Pitch;

/** A signed diatonic interval with a quality: a diminished fourth and a major third stay apart
    although they span the same number of semitones. */
class Interval
{
public:
    enum Quality
    {
        Und = 0,
        Per = 1,
        Maj = 2,
        Min = 3,
        Dim = 4,
        Aug = 5
    };

    /** Number: 1 unison, 2 second, …; positive upward, negative downward. Quality Und. */
    explicit Interval (int number = 1);
    /** The number with the quality normalised to the number's class. */
    Interval (int number, int quality);

    /** Numbers read from text saturate at plus or minus this, so that their semitones and steps,
        and a parsed pitch transposed by them, fit an int. */
    static constexpr int numberLimit = 10'000'000;

    /** "-" for downward, the quality name, then the number's magnitude ("Maj3", "-Per5"). */
    static Interval fromString (const juce::String& text);
    juce::String toString() const;

    /** From one pitch to another; semitones are measured without sign, so C4 to Cb4 is Aug1. */
    static Interval between (const Pitch& from, const Pitch& to);
    static Interval betweenWithinOctave (const Pitch& from, const Pitch& to, bool upward);

    int getNumber() const { return number; }
    int getQuality() const { return quality; }
    int getSemitones() const;
    /** The diatonic distance: the degree the host's transposition call takes. */
    int getSteps() const;
    static int numberFromSteps (int steps);
    static bool isPerfectClass (int number);

    /** Maj and Min become Per on a perfect-class number, Per becomes Maj on an imperfect one. */
    void setQuality (int newQuality);
    /** The simple interval with the same direction and quality. */
    Interval normalized() const;
    /** The host's interval-type code: "5" Per/Maj, "4" Min and Dim, "6" Aug, "-1" otherwise. */
    juce::String getHostQualityCode() const;

    static int referenceSemitones (int number);
    static int qualityOffset (int number, int quality);
    static int qualityFromSemitones (int number, int semitones);
    static int qualityFromName (const juce::String& name);
    static juce::String qualityName (int quality);

    bool operator== (const Interval&) const = default;

private:
    static int simpleNumber (int number);

    int number = 1;
    int quality = Und;
};
