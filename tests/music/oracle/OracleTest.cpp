// Compares the music theory values with an independent library's answers (the table written by
// make-table.sh). Every disagreement is either a fault to fix or one of the rules listed here.
#include "JsonShape.h"
#include "products/brd/BrdIds.h"
#include "products/brd/ChordSuffixes.h"
#include "products/music/Interval.h"
#include "products/music/Key.h"
#include "products/music/Pitch.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
const juce::var& oracle()
{
    static const juce::var table = juce::JSON::parse (juce::File (OV_MUSIC_ORACLE_TABLE));
    return table;
}

struct OracleTest : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE (oracle().isObject()) << "no oracle table at " << OV_MUSIC_ORACLE_TABLE
                                          << "; ctest writes it first (test music_oracle.table)";
    }
};

/** The oracle's quality letters: one P, M, m, d or A; repeated letters have no quality here. */
int qualityFromOracle (const juce::String& q)
{
    static const std::map<juce::String, int> qualities { { "P", Interval::Per }, { "M", Interval::Maj },
                                                         { "m", Interval::Min }, { "d", Interval::Dim },
                                                         { "A", Interval::Aug } };
    const auto found = qualities.find (q);
    return found == qualities.end() ? Interval::Und : found->second;
}

Interval intervalFromOracle (const juce::var& v)
{
    return { (int) v["num"], qualityFromOracle (v["q"].toString()) };
}

Interval intervalFromOracleName (const juce::String& name)
{
    const auto number = name.getIntValue();
    return { number, qualityFromOracle (name.trimCharactersAtStart ("-0123456789")) };
}

Pitch pitchFromOracle (const juce::var& note)
{
    return { Pitch::stepFromLetter (note["letter"].toString()), note["oct"], note["alt"] };
}

TEST_F (OracleTest, TransposedAgreesForEveryLetterAlterationAndInterval)
{
    const auto* rows = oracle()["intervals"].getArray();
    ASSERT_NE (rows, nullptr);
    // 7 letters x 5 alterations x 13 numbers x 2 directions x (3 perfect or 4 imperfect qualities).
    ASSERT_EQ (rows->size(), 7 * 5 * 2 * (6 * 3 + 7 * 4));
    for (const auto& row : *rows)
    {
        const Pitch from (row["from"].toString());
        const auto interval = intervalFromOracleName (row["interval"].toString());
        const auto expected = pitchFromOracle (row["to"]);
        EXPECT_EQ (from.transposed (interval), expected)
            << from.toString() << " + " << interval.toString() << ": ours " << from.transposed (interval).toString()
            << ", oracle " << row["to"]["name"].toString();
    }
}

/** The rule of ours where the oracle differs, or nullptr.
    - Unsigned semitones: the interval between two pitches on one letter is numbered 1 and its
      quality measured without sign, so a pitch a semitone below reads as Aug1; the oracle gives
      the downward unison -1A (C4 to Cb4).
    - Numbered by letters and octaves: the number is the diatonic distance, so B#3, one letter
      below C4 and sounding the same, is -Dim2; the oracle answers 7A when a diminished second
      down crosses the C of an octave. */
const char* betweenRule (const Interval& ours, const Interval& theirs)
{
    if (theirs.getNumber() == -1 && ours.getNumber() == 1 && ours.getQuality() == theirs.getQuality())
        return "unsigned semitones";
    if (ours == Interval (-2, Interval::Dim) && theirs == Interval (7, Interval::Aug))
        return "numbered by letters and octaves";
    return nullptr;
}

TEST_F (OracleTest, BetweenAgreesExceptForTheListedRules)
{
    std::map<juce::String, int> ruleCounts;
    for (const auto& row : ov::test::elementsOf (oracle()["intervals"]))
    {
        const Pitch from (row["from"].toString());
        const auto to = pitchFromOracle (row["to"]);
        const auto ours = Interval::between (from, to);
        const auto theirs = intervalFromOracle (row["distance"]);
        if (ours == theirs)
            continue;
        const auto* rule = betweenRule (ours, theirs);
        if (rule == nullptr)
            ADD_FAILURE() << from.toString() << " to " << to.toString() << ": ours " << ours.toString() << ", oracle "
                          << row["distance"]["name"].toString();
        else
            ++ruleCounts[rule];
    }
    // Every downward unison the table holds: 35 starting pitches, each a semitone down by -Aug1 and by Dim1.
    EXPECT_EQ (ruleCounts["unsigned semitones"], 70);
    // A diminished second down from each of the five Cs.
    EXPECT_EQ (ruleCounts["numbered by letters and octaves"], 5);
}

TEST_F (OracleTest, SignatureCountsAgreeAndKeysBeyondSevenHaveNone)
{
    const auto* rows = oracle()["keys"].getArray();
    ASSERT_NE (rows, nullptr);
    int compared = 0;
    for (const auto& row : *rows)
        for (const auto mode : { Key::majorMode, Key::minorMode })
        {
            const auto tonic = row["tonic"].toString().toStdString();
            const int theirs = row[mode == Key::majorMode ? "major" : "minor"];
            const auto ours = Key::fromTonicName (tonic, mode).getSignatureAccidentals();
            // Rule: the tables stop at seven accidentals; beyond them a key has no signature.
            if (std::abs (theirs) > 7)
                EXPECT_FALSE (ours.has_value()) << tonic << " mode " << mode;
            else
            {
                EXPECT_EQ (ours, theirs) << tonic << " mode " << mode;
                ++compared;
            }
        }
    EXPECT_EQ (compared, 30); // every entry of both tables
}

juce::String chromaOf (const std::vector<Pitch>& tones)
{
    juce::String chroma ("000000000000");
    for (const auto& p : tones)
    {
        const auto pc = ((p.getMidiNumber() % 12) + 12) % 12;
        chroma = chroma.replaceSection (pc, 1, "1");
    }
    return chroma;
}

TEST_F (OracleTest, SuffixChordTonesAgreeWhereTheOracleHasTheChord)
{
    // Words whose tones differ on purpose, with the rule that makes them differ.
    const std::map<juce::String, const char*> rules {
        { "11", "the eleventh keeps its major third" },
        { "6", "alteration words (b5 to b13) add no tone" },
        { "add2", "add words carry only the added tone; the triad comes from the chord's other words" },
        { "add9", "add words carry only the added tone; the triad comes from the chord's other words" },
        { "add13", "add words carry only the added tone; the triad comes from the chord's other words" },
        { "6/9", "6/9 carries only its sixth and ninth; the triad comes from the chord's other words" },
    };
    std::map<juce::String, juce::String> chromaOfAlias;
    for (const auto& type : ov::test::elementsOf (oracle()["chords"]))
        for (const auto& alias : ov::test::elementsOf (type["aliases"]))
            chromaOfAlias.emplace (alias.toString(), type["chroma"].toString());

    int agreed = 0;
    for (const auto& [word, code] : brd::chordSuffixTable())
    {
        const auto theirs = chromaOfAlias.find (juce::String (word));
        if (theirs == chromaOfAlias.end())
            continue;
        juce::ValueTree chord (brd::ids::CHORD);
        chord.setProperty (brd::ids::diatonicRoot, 35, nullptr)
            .setProperty (brd::ids::chromaticRoot, 60, nullptr)
            .setProperty (brd::ids::suffixList, juce::String (word), nullptr);
        const auto ours = chromaOf (brd::buildChordPitches (chord));
        const auto rule = rules.find (juce::String (word));
        if (rule == rules.end())
        {
            EXPECT_EQ (ours, theirs->second) << word;
            ++agreed;
        }
        else
            EXPECT_NE (ours, theirs->second) << word << " is listed as differing (" << rule->second << ") but agrees";
    }
    EXPECT_GE (agreed, 15);
}
} // namespace
