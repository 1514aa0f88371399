/*
 * Checks the chord suffix helpers from the word table up to finished chord tones. The first test
 * ties words to numeric codes, the second covers the comma-separated texts that store suffixes and
 * pitches, and the last builds chords through chordOf and compares their spelled tones as one
 * string from tonesOf. Code 0 with its empty word runs through the first two as the mark for an
 * unknown or blank suffix.
 */
#include "products/brd/BrdIds.h"
#include "products/brd/ChordSuffixes.h"

#include <gtest/gtest.h>

namespace
{
using namespace brd;

// Sets no pitch list, so the tones checked below can only come from the root numbers and the
// suffix text.
juce::ValueTree chordOf (int diatonicRoot, int chromaticRoot, const juce::String& suffixes)
{
    juce::ValueTree chord (ids::CHORD);
    chord.setProperty (ids::diatonicRoot, diatonicRoot, nullptr)
        .setProperty (ids::chromaticRoot, chromaticRoot, nullptr)
        .setProperty (ids::suffixList, suffixes, nullptr);
    return chord;
}

// Keeps order and repeats, so a comparison fails if tones are merged or sorted.
juce::String tonesOf (const juce::ValueTree& chord)
{
    juce::StringArray names;
    for (const auto& p : buildChordPitches (chord))
        names.add (p.toString());
    return names.joinIntoString (" ");
}

TEST (ChordSuffixes, TableCodesAndWords)
{
    EXPECT_EQ (chordSuffixTable().size(), 42u);
    // Checking both directions means two entries cannot share a word or a code unless they are
    // identical.
    for (const auto& [word, code] : chordSuffixTable())
    {
        EXPECT_EQ (suffixWord (code), juce::String (word));
        EXPECT_EQ (suffixCode (juce::String (word)), code);
    }
    for (const auto& [word, code] : std::initializer_list<std::pair<const char*, int>> {
             { "maj", 1 }, { "halfdim", 9 }, { "dim13", 18 }, { "b5", 19 }, { "b13", 27 }, { "add2", 28 },
             { "6/9", 32 }, { "sus2/4", 37 }, { "omit3", 38 }, { "/", 42 }, { "Maj", 0 }, { " 7", 0 }, { "", 0 } })
        EXPECT_EQ (suffixCode (word), code) << word;
    // Codes just outside 1 to 42 give an empty word on both sides.
    EXPECT_EQ (suffixWord (0), "");
    EXPECT_EQ (suffixWord (43), "");
    EXPECT_EQ (suffixWord (-1), "");
}

TEST (ChordSuffixes, ListTexts)
{
    // Empty text means no entries, not one blank entry with code 0.
    EXPECT_EQ (suffixCodesFromText (""), std::vector<int> {});
    EXPECT_EQ (suffixCodesFromText ("m, 7"), (std::vector<int> { 2, 6 }));
    // Blank and unknown entries keep their place as 0, while spaces around a word are trimmed.
    EXPECT_EQ (suffixCodesFromText ("m,,x, sus4 "), (std::vector<int> { 2, 0, 0, 35 }));
    EXPECT_EQ (suffixCodesFromText ("\"m,7\""), (std::vector<int> { 0, 0 })); // no quoting
    // Ready-made words are matched as they are: " 7" becomes 0 here, although the text "m, 7"
    // above yields 6.
    EXPECT_EQ (suffixCodesFromWords ({ "m", " 7" }), (std::vector<int> { 2, 0 }));
    // A 0 is written as a blank, so reading "m,,7" back gives 2, 0, 6 with the positions intact.
    EXPECT_EQ (suffixTextFromCodes ({ 2, 0, 6 }), "m,,7");
    EXPECT_EQ (suffixTextFromCodes ({}), "");

    EXPECT_EQ (pitchListFromText ("36,40,43"), (std::vector<int> { 36, 40, 43 }));
    // Text that is no number becomes 0, and a value too large for int stops at 2147483647.
    EXPECT_EQ (pitchListFromText ("36, x,+7,-2,99999999999"), (std::vector<int> { 36, 0, 7, -2, 2147483647 }));
    EXPECT_EQ (pitchListFromText (""), std::vector<int> {});
    EXPECT_EQ (pitchListToText ({ 36, 40, 43 }), "36,40,43");

    juce::Array<juce::var> items { juce::var (36), juce::var ("40"), juce::var ("E"), juce::var (43.0), juce::var (1e300) };
    EXPECT_EQ (pitchListFromVar (juce::var (items)), (std::vector<int> { 36, 40, 0, 43, 2147483647 }));
    // A var that is not an array gives an empty list, even if its text is a number.
    EXPECT_EQ (pitchListFromVar (juce::var ("36")), std::vector<int> {});
}

TEST (ChordSuffixes, ChordTonesKeepEveryIntervalInOrder)
{
    // C4 root: diatonic 35, MIDI 60.
    struct Case
    {
        const char* suffixes;
        const char* tones;
    };
    // Each suffix adds its own intervals after the root, and nothing is merged or removed. "m"
    // gives Eb and G, then "7" adds E, G and Bb, so "m,7" holds both thirds and G twice; "omit3"
    // and "omit5" leave just the root.
    for (const auto& c : std::initializer_list<Case> {
             { "", "C4" },
             { "omit3,omit5,alt,nc,/,b9,#11,foo", "C4" },
             { "m,7", "C4 Eb4 G4 E4 G4 Bb4" },
             { "m, 7", "C4 Eb4 G4 E4 G4 Bb4" },
             { "dim7", "C4 Eb4 Gb4 Bbb4" },
             { "halfdim", "C4 Eb4 Gb4 Bb4" },
             { "aug", "C4 E4 G#4" },
             { "dim13", "C4 Eb4 Gb4 Bbb4 D5 A5" },
             { "maj11", "C4 E4 G4 B4 D5 F5" },
             { "6/9", "C4 A4 D5" },
             { "add6/9", "C4 A4 D5" },
             { "sus9", "C4 D5 G4" },
             { "sus2/4", "C4 D4 F4 G4" },
         })
        EXPECT_EQ (tonesOf (chordOf (35, 60, c.suffixes)), c.tones) << c.suffixes;

    // Spelling follows the root's letter: a root of D#3 gives F## for its major third.
    EXPECT_EQ (tonesOf (chordOf (29, 51, "maj")), "D#3 F##3 A#3");
    // A chord without root numbers is spelled from (-1, -1).
    EXPECT_EQ (buildChordPitches (juce::ValueTree (ids::CHORD)).front(), Pitch::fromDiatonicAndMidi (-1, -1));

    // The intervals exclude the root: five entries here against the six tones "m,7" gives above.
    const auto intervals = chordIntervalsFromSuffixes (chordOf (35, 60, "m,7"));
    juce::StringArray texts;
    for (const auto& i : intervals)
        texts.add (i.toString());
    EXPECT_EQ (texts.joinIntoString (" "), "Min3 Per5 Maj3 Per5 Min7");
}
} // namespace
