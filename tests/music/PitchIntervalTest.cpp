/*
 * Checks the arithmetic that links spelled pitches and intervals. A pitch is a letter step, an
 * octave and an alteration, from which come a MIDI number (the sound) and a diatonic number (the
 * staff position). An interval is a signed number and a quality, giving staff steps and semitones.
 * Transposing adds both, measuring subtracts them, and the tests go from text through these
 * conversions and back. The last test repeats the arithmetic in 64 bits at the limits that the
 * text readers impose.
 */
#include "products/music/Interval.h"
#include "products/music/Pitch.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace
{
TEST (Pitch, ParsesAndPrints)
{
    struct Case
    {
        const char* text;
        // Steps count from A = 0 to G = 6, while octaves change at C. Bb3 is therefore step 1,
        // MIDI 12 * (3 + 1) + 11 - 1 = 58 and diatonic 7 * (3 + 1) + 6 = 34.
        int step, octave, alteration, midi, diatonic;
        const char* printed;
        const char* name;
    };
    // An unknown or lower-case letter reads as C, and a missing octave as 0. The octave may carry
    // a sign, so "Bb-1" is a B flat in octave -1.
    for (const auto& c : std::initializer_list<Case> {
             { "Bb3", 1, 3, -1, 58, 34, "Bb3", "Bb" },
             { "H4", 2, 4, 0, 60, 35, "C4", "C" },
             { "c4", 2, 4, 0, 60, 35, "C4", "C" },
             { "C##4", 2, 4, 2, 62, 35, "C##4", "C##" },
             { "Cbbb4", 2, 4, -3, 57, 35, "Cbbb4", "Cbbb" },
             { "F#4", 5, 4, 1, 66, 38, "F#4", "F#" },
             { "Bb-1", 1, -1, -1, 10, 6, "Bb-1", "Bb" },
             { "F#", 5, 0, 1, 18, 10, "F#0", "F#" },
             { "A+4", 0, 4, 0, 69, 40, "A4", "A" },
             { "Gb#5", 6, 5, 1, 80, 46, "G#5", "G#" }, // sharps are tested before flats
             { "", 2, 0, 0, 12, 7, "C0", "C" },
             { "G99999999999", 6, Pitch::octaveLimit, 0, 120000019, 70000011, "G10000000", "G" }, // saturated
         })
    {
        const Pitch p (juce::String::fromUTF8 (c.text));
        EXPECT_EQ (p.getStep(), c.step) << c.text;
        EXPECT_EQ (p.getOctave(), c.octave) << c.text;
        EXPECT_EQ (p.getAlteration(), c.alteration) << c.text;
        // A row with 0 here skips both number checks, so MIDI note 0 (C-1) has to be covered
        // elsewhere, as the conversion test does.
        if (c.midi != 0)
        {
            EXPECT_EQ (p.getMidiNumber(), c.midi) << c.text;
            EXPECT_EQ (p.getDiatonicNumber(), c.diatonic) << c.text;
        }
        EXPECT_EQ (p.toString(), c.printed) << c.text;
        EXPECT_EQ (p.getName(), c.name) << c.text;
    }
    // Four alterations either way have no accidental text, so the printed form drops them and
    // would read back as a plain C4.
    EXPECT_EQ (Pitch (2, 4, 4).toString(), "C4");
    EXPECT_EQ (Pitch (2, 4, -4).getAccidentalString(), "");
    EXPECT_EQ (Pitch (0, 4, 0).getLetter(), "A");
}

TEST (Pitch, MidiAndDiatonicConversions)
{
    // A MIDI number carries no spelling, so the notes between the naturals come out as sharps: 70
    // is A#4, not Bb4.
    for (const auto& [midi, text] : std::initializer_list<std::pair<int, const char*>> {
             { 60, "C4" }, { 61, "C#4" }, { 70, "A#4" }, { 0, "C-1" }, { 127, "G9" }, { 28, "E1" }, { 55, "G3" } })
        EXPECT_EQ (Pitch::fromMidiNumber (midi).toString(), text) << midi;
    for (int midi = 0; midi <= 127; ++midi)
        EXPECT_EQ (Pitch::fromMidiNumber (midi).getMidiNumber(), midi);

    // Diatonic 35 is 7 * (4 + 1) + 0, the C of octave 4; 41 is six letters higher, B4.
    EXPECT_EQ (Pitch::fromDiatonicNumber (35, 0).toString(), "C4");
    EXPECT_EQ (Pitch::fromDiatonicNumber (41, -1).toString(), "Bb4");
    // The staff position fixes the letter and the MIDI number the alteration: 34 is B3, naturally
    // 59, so 58 makes it Bb3.
    EXPECT_EQ (Pitch::fromDiatonicAndMidi (34, 58).toString(), "Bb3");
    EXPECT_EQ (Pitch::fromDiatonicAndMidi (35, 59).toString(), "Cb4");
    EXPECT_EQ (Pitch::fromDiatonicAndMidi (35, 62).toString(), "C##4");
    EXPECT_EQ (Pitch::midiFromDiatonic (35, 1), 61);
    EXPECT_EQ (Pitch::midiFromDiatonic (29, 0), 50); // bass clef middle line: D3
    // Covers ten octaves of naturals, from C-1 to B8.
    for (int d = 0; d < 70; ++d)
        EXPECT_EQ (Pitch::fromDiatonicNumber (d, 0).getDiatonicNumber(), d);
}

TEST (Pitch, TransposedSpellsByTheIntervalsNumber)
{
    struct Case
    {
        const char* from;
        Interval interval;
        const char* expected;
    };
    // The number picks the letter first, then the semitones decide the alteration. B3 up an
    // augmented fourth lands three letters on at E4 (64), but six semitones make 65, hence E#4. A
    // number of -1 moves no letters, yet its sign still turns the augmented unison downward.
    for (const auto& c : std::initializer_list<Case> {
             { "C4", { 3, Interval::Maj }, "E4" },
             { "F#4", { 3, Interval::Maj }, "A#4" },
             { "E4", { -3, Interval::Min }, "C#4" },
             { "B3", { 4, Interval::Aug }, "E#4" },
             { "C4", { 1, Interval::Aug }, "C#4" },
             { "C4", { -1, Interval::Aug }, "Cb4" },
             { "D4", { 9, Interval::Maj }, "E5" },
             { "Eb4", { -13, Interval::Min }, "G2" },
             { "C4", { 5, Interval::Dim }, "Gb4" },
             { "C4", { 2, Interval::Dim }, "Dbb4" },
         })
        EXPECT_EQ (Pitch (c.from).transposed (c.interval).toString(), c.expected)
            << c.from << " + " << c.interval.toString();
}

TEST (Interval, BetweenMeasuresUnsignedSemitones)
{
    struct Case
    {
        const char* from;
        const char* to;
        const char* expected;
    };
    // The sign comes from the staff steps and the quality from the size in semitones. F#4 to Ab4
    // is two letters and 2 semitones, one less than a minor third, so Dim3. C4 to Fbb4 is 3
    // semitones, smaller than even a diminished fourth, so the quality is undefined.
    for (const auto& c : std::initializer_list<Case> {
             { "C4", "E4", "Maj3" },
             { "E4", "C4", "-Maj3" },
             { "C4", "C5", "Per8" },
             { "C4", "Gb4", "Dim5" },
             { "C4", "E3", "-Min6" },
             { "C4", "B3", "-Min2" },
             { "F#4", "Ab4", "Dim3" },
             { "C4", "C4", "Per1" },
             { "C4", "C#4", "Aug1" },
             { "C4", "Cb4", "Aug1" }, // without a sign a semitone down reads as up
             { "C4", "Fbb4", "Und4" },
             { "C4", "D5", "Maj9" },
         })
        EXPECT_EQ (Interval::between (Pitch (c.from), Pitch (c.to)).toString(), c.expected) << c.from << " " << c.to;

    // The flag chooses the direction and the real octaves are dropped: from G, the nearest C above
    // is a fourth up and the nearest C below a fifth down, although C2 lies far beneath G5.
    EXPECT_EQ (Interval::betweenWithinOctave (Pitch ("G5"), Pitch ("C2"), true).toString(), "Per4");
    EXPECT_EQ (Interval::betweenWithinOctave (Pitch ("G5"), Pitch ("C2"), false).toString(), "-Per5");
    EXPECT_EQ (Interval::betweenWithinOctave (Pitch ("C2"), Pitch ("E6"), true).toString(), "Maj3");
}

TEST (Interval, SemitonesStepsAndNormalized)
{
    struct Case
    {
        const char* text;
        int semitones, steps;
        const char* normalized;
    };
    // Normalizing takes whole octaves, seven steps each, off the size and keeps the sign: -Min10
    // has -9 steps, which leaves -2, so -Min3. A bare octave leaves no steps and becomes Per1,
    // without a sign even when it went down.
    for (const auto& c : std::initializer_list<Case> {
             { "Maj3", 4, 2, "Maj3" },     { "-Min3", -3, -2, "-Min3" }, { "Dim5", 6, 4, "Dim5" },
             { "Aug4", 6, 3, "Aug4" },     { "Per8", 12, 7, "Per1" },    { "Maj9", 14, 8, "Maj2" },
             { "Dim7", 9, 6, "Dim7" },     { "-Aug5", -8, -4, "-Aug5" }, { "Min6", 8, 5, "Min6" },
             { "-Min6", -8, -5, "-Min6" }, { "Per1", 0, 0, "Per1" },     { "-Min2", -1, -1, "-Min2" },
             { "-Per5", -7, -4, "-Per5" }, { "-Min10", -15, -9, "-Min3" }, { "-Per8", -12, -7, "Per1" },
             { "Und0", 0, 0, "Und1" },
         })
    {
        const auto interval = Interval::fromString (c.text);
        EXPECT_EQ (interval.getSemitones(), c.semitones) << c.text;
        EXPECT_EQ (interval.getSteps(), c.steps) << c.text;
        EXPECT_EQ (interval.normalized().toString(), c.normalized) << c.text;
        // Numbers count from 1, so zero steps read back as 1, and number 0 needs the exception. A
        // number of -1 would not come back either, since zero steps hold no sign.
        EXPECT_EQ (Interval::numberFromSteps (interval.getSteps()), interval.getNumber() == 0 ? 1 : interval.getNumber());
    }
}

TEST (Interval, TextReaderNormalisesTheQuality)
{
    struct Case
    {
        const char* text;
        int number, quality;
    };
    // The quality is fitted to the number's class: a third cannot be perfect, so "Per3" becomes
    // major, and "Maj5" becomes perfect. Names are matched by case, and the sign may stand before
    // the name or before the digits.
    for (const auto& c : std::initializer_list<Case> {
             { "-Maj3", -3, Interval::Maj },
             { "maj3", 3, Interval::Und },
             { "Min", 0, Interval::Und },
             { "-Min6", -6, Interval::Min },
             { "Per3", 3, Interval::Maj },
             { "Maj5", 5, Interval::Per },
             { "-Maj6", -6, Interval::Maj },
             { "Aug-4", -4, Interval::Aug },
             { "Dim+12", 12, Interval::Dim },
             { "", 0, Interval::Und },
         })
    {
        const auto interval = Interval::fromString (c.text);
        EXPECT_EQ (interval.getNumber(), c.number) << c.text;
        // Without a number there is no class to fit the quality to, so only the zero is checked.
        if (c.number != 0)
        {
            EXPECT_EQ (interval.getQuality(), c.quality) << c.text;
        }
    }
}

TEST (Interval, ClassesAndHostCodes)
{
    // Unisons, fourths and fifths form the class, repeated each seven numbers and regardless of
    // sign: 11 and 12 belong with 4 and 5, while -13 goes with 6.
    for (const auto n : { 1, 4, 5, 8, 11, 12, -1, -4, -5, -8 })
        EXPECT_TRUE (Interval::isPerfectClass (n)) << n;
    for (const auto n : { 2, 3, 6, 7, -6, -7, -13, 0 })
        EXPECT_FALSE (Interval::isPerfectClass (n)) << n;

    // Perfect and major share one code, as do minor and diminished. Direction plays no part, so
    // -Min3 gives the same code as Min3.
    for (const auto& [text, code] : std::initializer_list<std::pair<const char*, const char*>> {
             { "Per5", "5" }, { "Maj3", "5" }, { "Min3", "4" }, { "Dim5", "4" }, { "Dim4", "4" },
             { "Aug4", "6" }, { "Aug6", "6" }, { "Und3", "-1" }, { "Dim3", "4" }, { "-Min3", "4" } })
        EXPECT_EQ (Interval::fromString (text).getHostQualityCode(), code) << text;

    // A minor third upward reaches the host as degree 2, type "4".
    const Interval minorThird (3, Interval::Min);
    EXPECT_EQ (minorThird.getSteps(), 2);

    for (const auto& [name, quality] : std::initializer_list<std::pair<const char*, int>> {
             { "Per", 1 }, { "Maj", 2 }, { "Min", 3 }, { "Dim", 4 }, { "Aug", 5 }, { "per", 0 }, { "", 0 } })
    {
        EXPECT_EQ (Interval::qualityFromName (name), quality) << name;
        // "per" and "" both read as 0, so 0 cannot lead back to the name it came from.
        if (quality != 0)
        {
            EXPECT_EQ (Interval::qualityName (quality), name);
        }
    }
    EXPECT_EQ (Interval::qualityName (9), "Und");
}
} // namespace

TEST (PitchAndInterval, HugeNumbersInTextSaturateSoEveryDerivedNumberFits)
{
    // Each derived number checked against the same arithmetic in 64 bits.
    struct PitchCase
    {
        const char* text;
        int octave;
    };
    // Includes a value at the limit and one just below it, which must come through unclamped.
    // Without the limit, an octave of 2147483647 would overflow an int as soon as 1 is added.
    for (const auto& c : std::initializer_list<PitchCase> { { "C99999999999999", Pitch::octaveLimit },
                                                            { "B#2147483647", Pitch::octaveLimit },
                                                            { "Cbbb-2147483648", -Pitch::octaveLimit },
                                                            { "G-10000000", -Pitch::octaveLimit },
                                                            { "G9999999", 9999999 } })
    {
        const auto p = Pitch::fromString (c.text);
        EXPECT_EQ (p.getOctave(), c.octave) << c.text;
        // Widened before the multiplications below, so that the expected values cannot overflow
        // themselves.
        const auto o = (juce::int64) p.getOctave();
        EXPECT_EQ ((juce::int64) p.getMidiNumber(), 12 * (o + 1) + Pitch::naturalSemitone (p.getStep()) + p.getAlteration()) << c.text;
        EXPECT_EQ ((juce::int64) p.getDiatonicNumber(), 7 * (o + 1) + (p.getStep() + 5) % 7) << c.text;
    }
    for (const auto* text : { "Maj99999999999", "-Aug2147483647", "Per10000001", "-Dim+99999999999999999999" })
    {
        const auto interval = Interval::fromString (text);
        const auto magnitude = (juce::int64) std::abs (interval.getNumber());
        EXPECT_EQ (magnitude, Interval::numberLimit) << text;
        // The major or perfect size, built from whole octaves plus the rest: a ninth gives 8 / 7 =
        // 1 octave and remainder 1, so 12 + 2 = 14.
        const auto reference = 12 * ((magnitude - 1) / 7) + std::array<int, 7> { 0, 2, 4, 5, 7, 9, 11 }[(size_t) ((magnitude - 1) % 7)];
        EXPECT_EQ (std::abs ((juce::int64) Interval::referenceSemitones (interval.getNumber())), reference) << text;
        EXPECT_EQ ((juce::int64) std::abs (interval.getSteps()), magnitude - 1) << text;

        // The extremes transposed by the extremes, and measured back.
        for (const auto* pitchText : { "C10000000", "C-10000000" })
        {
            const auto from = Pitch::fromString (pitchText);
            const auto to = from.transposed (interval);
            // When pitch and interval point the same way, the result lies beyond the octave limit.
            // The limit therefore belongs to reading text, and transposing must not clamp, or this
            // sum would fail.
            EXPECT_EQ ((juce::int64) to.getDiatonicNumber(), (juce::int64) from.getDiatonicNumber() + interval.getSteps()) << text;
            EXPECT_EQ ((juce::int64) to.getMidiNumber() - from.getMidiNumber(), (juce::int64) interval.getSemitones()) << text;
            EXPECT_EQ (Interval::between (from, to).getNumber(), interval.getNumber()) << text;
        }
    }
}
