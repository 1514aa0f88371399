// Transposition and interval arithmetic of the stand-in, through the plug-in fixture Music.plg
// (strict mode) and, for the spelling rule as a whole, through the stand-in's own arithmetic.

#include "FixtureHost.h"
#include "MusicHost.h"

#include "hostsim/score/Spelling.h"

#include <gtest/gtest.h>

namespace
{
// One row for every table here. The expected text is the method's whole result in most tests, but
// only a part of the error message where a refusal is tested.
struct MusicCase
{
    const char* name;
    juce::Array<juce::var> args;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MusicCase; a failing case is then shown by its name.
void PrintTo (const MusicCase& c, std::ostream* os) { *os << c.name; }

/** Runs one fixture method on a fresh host and compares its text result. */
void expectMethodGives (const char* method, const MusicCase& c)
{
    // A new host for each case keeps the edits of one transposition out of the next.
    ov::test::MusicHost h;
    ASSERT_TRUE (h.loadError.isEmpty()) << h.loadError;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    auto r = h.call (method, c.args);
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), juce::String (c.expected));
}

// GoogleTest takes only letters, digits and underscores in these names, and they must be unique
// within a table.
std::string caseName (const testing::TestParamInfo<MusicCase>& info) { return info.param.name; }

// Arguments: first name, second name, and whether the interval goes up. The result is the degree
// and the type code joined by a comma, with nothing in place of a null.
class IntervalBetweenNames : public testing::TestWithParam<MusicCase>
{
};

TEST_P (IntervalBetweenNames, DegreeAndCodeAsThePluginReadsThem) { expectMethodGives ("Interval", GetParam()); }

// Degrees count letters from 0. Code 4 stands for minor or diminished, 5 for major or perfect, 6
// for augmented: Eb up to G is two letters and 4 semitones, so "2,5". C up to Cb cannot be a
// unison, as the pitch would fall, so it becomes an octave less a semitone, "7,4". Where no code
// would lead to the second name, the degree stands alone: F# up to Gb spans 0 semitones, while
// code 4 on a second moves 1.
INSTANTIATE_TEST_SUITE_P (Table, IntervalBetweenNames, testing::Values (
    MusicCase { "EflatUpToG", { "Eb", "G", true }, "2,5" },
    MusicCase { "CUpToGflat", { "C", "Gb", true }, "4,4" },
    MusicCase { "AUpToCsharpAcrossTheOctave", { "A", "C#", true }, "2,5" },
    MusicCase { "EflatUpToA", { "Eb", "A", true }, "3,6" },
    MusicCase { "KeyTextWithModeUpToG", { "Eb_Major", "G", true }, "2,5" },
    MusicCase { "DoubleSharpNoteNameUpToB", { "Fx", "B", true }, "3,4" },
    MusicCase { "GDownToEflat", { "G", "Eb", false }, "-2,5" },
    MusicCase { "CsharpDownToCIsADiminishedUnison", { "C#", "C", false }, "0,4" },
    MusicCase { "CUpToCflatIsADiminishedOctave", { "C", "Cb", true }, "7,4" },
    MusicCase { "DoublyAugmentedFifthHasNoCode", { "Cb", "G#", true }, "4," },
    MusicCase { "DiminishedSecondHasNoCodeForCodeFourMovesAMinorOne", { "F#", "Gb", true }, "1," },
    MusicCase { "DiminishedSeventhHasNoCode", { "C#", "Bb", true }, "6," },
    MusicCase { "DoublyDiminishedOctaveHasNoCode", { "C#", "Cb", true }, "7," },
    MusicCase { "EmptyDestinationGivesNull", { "Eb", "", true }, "," },
    MusicCase { "NoLetterGivesNull", { "H", "C", true }, "," },
    MusicCase { "MixedAccidentalsGiveNull", { "Eb#", "G", true }, "," }),
    caseName);

TEST (IntervalConstants, AreTheHostsIntervalTypeCodes)
{
    // The result is five one-digit codes run together; the repeated 4 and 5 fit the interval table
    // above, where each serves two kinds of interval.
    expectMethodGives ("Codes", { "Codes", {}, "44556" });
}

class NoteRestTranspose : public testing::TestWithParam<MusicCase>
{
};

// Arguments: pitch, diatonic pitch, degree, type, keep double accidentals. Result: whether it
// transposed, then the note's pitch, name and diatonic pitch.
TEST_P (NoteRestTranspose, MovesAndRespellsTheNote) { expectMethodGives ("TransposeNew", GetParam()); }

// Diatonic pitch 35 is the C of pitch 60, one step per letter. D#63/36 up a major third lands on
// 67/38; 38 is F, natural at 65, so the name is Fx. Without double accidentals the pitch stays 67
// and the diatonic pitch moves on to 39, G. A diminished octave down is 11 semitones: 65 to 54. A
// result outside 0 to 127 gives false and leaves the note as it was: 127 up a major second would
// be 129.
INSTANTIATE_TEST_SUITE_P (Table, NoteRestTranspose, testing::Values (
    MusicCase { "BflatDownAMinorSecondIsA", { 70, 41, -1, 4, true }, "true 69 A 40" },
    MusicCase { "TextArgumentsAsTheKitSendsThem", { 70, 41, "-1", "4", false }, "true 69 A 40" },
    MusicCase { "DsharpUpAMajorThirdKeepsTheDoubleSharp", { 63, 36, 2, 5, true }, "true 67 Fx 38" },
    MusicCase { "DsharpUpAMajorThirdRespelledWithoutDoubles", { 63, 36, 2, 5, false }, "true 67 G 39" },
    MusicCase { "GflatDownAMajorThirdKeepsTheDoubleFlat", { 66, 39, -2, 5, true }, "true 62 Ebb 37" },
    MusicCase { "GflatDownAMajorThirdRespelledWithoutDoubles", { 66, 39, -2, 5, false }, "true 62 D 36" },
    MusicCase { "AugmentedUnisonRaisesTheSameLetter", { 70, 41, 0, 6, false }, "true 71 B 41" },
    MusicCase { "DiminishedOctaveDown", { 65, 38, -7, 4, true }, "true 54 F# 31" },
    MusicCase { "AugmentedFourthUp", { 60, 35, 3, 6, true }, "true 66 F# 38" },
    MusicCase { "OctaveUp", { 60, 35, 7, 5, false }, "true 72 C 42" },
    MusicCase { "TopOfTheKeyboardCannotRise", { 127, 74, 1, 5, true }, "false 127 G 74" },
    MusicCase { "BottomOfTheKeyboardCannotFall", { 0, 0, -1, 4, true }, "false 0 C 0" }),
    caseName);

class NoteRestTransposeArguments : public testing::TestWithParam<MusicCase>
{
};

// Arguments no transposition is known for: strict mode refuses them (the expected text names the
// refusal); a lenient run answers false and leaves the note as it was.
TEST_P (NoteRestTransposeArguments, AreRefusedInStrictModeAndChangeNothingElsewhere)
{
    const auto& c = GetParam();
    ov::test::MusicHost strict;
    const auto refused = strict.call ("TransposeNew", c.args);
    // Both parts are needed: the call must fail, and for the reason the row names.
    EXPECT_TRUE (! refused.ok() && refused.message.contains (c.expected)) << refused.message;

    // The same call with a default configuration, on a host of its own with the same plug-in and
    // score.
    ov::test::FixtureHost lenient (hostsim::HostConfig {}, "music", "Music.plg", "music.json");
    const auto answered = lenient.host.callMethod ("Music", "TransposeNew", juce::var (c.args));
    ASSERT_TRUE (answered.ok()) << answered.message;
    // One text serves the whole table because each row starts from pitch 70, diatonic pitch 41; a
    // row with another note would need its own.
    EXPECT_EQ (answered.value.toString(), "false 70 Bb 41");
}

// The bracketed word tells the kinds of refusal apart: null, not a whole number, or out of range.
// When degree and type are both null, the message names the degree.
INSTANTIATE_TEST_SUITE_P (Table, NoteRestTransposeArguments, testing::Values (
    MusicCase { "UnknownType", { 70, 41, -1, 7, true }, "interval type 7 is outside 4 to 6 [argument-range]" },
    MusicCase { "NullDegreeAndType", { 70, 41, juce::var(), juce::var(), true }, "null for the degree, where the host takes a whole number [argument-kind]" },
    MusicCase { "TypeWord", { 70, 41, -1, "Minor", true }, "interval type Minor is not a whole number [whole-number]" },
    MusicCase { "NonNumericDegree", { 70, 41, "abc", 5, true }, "degree abc is not a whole number [whole-number]" },
    MusicCase { "HugeDegreeUp", { 70, 41, 10000, 5, true }, "degree 10000 is outside -75 to 75 [argument-range]" },
    MusicCase { "HugeDegreeDown", { 70, 41, -10000, 5, true }, "degree -10000 is outside -75 to 75 [argument-range]" },
    MusicCase { "DegreeBeyondTheIntegers", { 70, 41, 2.0e9, 5, true }, "degree 2000000000 is outside -75 to 75 [argument-range]" }),
    caseName);

class SelectionTranspose : public testing::TestWithParam<MusicCase>
{
};

// music.json holds Bb4, the chord D#4 G4 and F#4 (bars 1-2) and C5 (bar 3) on staff 1 with a staff
// key of D major in bar 2; Eb3 and G2 on staff 2; system keys Eb major (bar 1) and G major (bar 3).
// Arguments: first and last bar, top and bottom staff, start position, degree, type, keys.
TEST_P (SelectionTranspose, MovesOnlyThePassageAndItsKeysWhenAsked) { expectMethodGives ("TransposePassage", GetParam()); }

// Notes read bar.position=name and pitch, K is a key's count of sharps (negative for flats), and
// the system keys come last. Up a major second, Bb70 becomes C72 and the key of D, K2, becomes E,
// K4. From position 512 the Bb at 1.0 stays, and with one staff chosen so do the system keys.
// Raised by an augmented unison, D would need 9 sharps and turns into Eb, K-3. Degree 35 is 60
// semitones: Bb70 would reach 130, so even the notes that would fit stay put.
INSTANTIATE_TEST_SUITE_P (Table, SelectionTranspose, testing::Values (
    MusicCase { "EveryStaffWithKeys", { 1, 2, 1, 2, 0, 1, 5, true },
                "true 1: 1.0=C72 1.512=E#65 1.512=A69 2.0=G#68 2.512K4 3.0=C72 | 2: 1.0=F53 3.0=G43 | 1K-1 3K1 " },
    MusicCase { "EveryStaffWithoutKeys", { 1, 2, 1, 2, 0, 1, 5, false },
                "true 1: 1.0=C72 1.512=E#65 1.512=A69 2.0=G#68 2.512K2 3.0=C72 | 2: 1.0=F53 3.0=G43 | 1K-3 3K1 " },
    MusicCase { "OneStaffFromMidBarMovesItsOwnKeyOnly", { 1, 2, 1, 1, 512, -1, 4, true },
                "true 1: 1.0=Bb70 1.512=Cx62 1.512=F#66 2.0=E#65 2.512K7 3.0=C72 | 2: 1.0=Eb51 3.0=G43 | 1K-3 3K1 " },
    MusicCase { "KeysBeyondSevenSharpsTurnEnharmonic", { 1, 3, 1, 2, 0, 0, 6, true },
                "true 1: 1.0=B71 1.512=Dx64 1.512=G#68 2.0=Fx67 2.512K-3 3.0=C#73 | 2: 1.0=E52 3.0=G#44 | 1K4 3K-4 " },
    MusicCase { "ANoteLeavingTheKeyboardStopsTheWholePassage", { 1, 3, 1, 2, 0, 35, 5, true },
                "false 1: 1.0=Bb70 1.512=D#63 1.512=G67 2.0=F#66 2.512K2 3.0=C72 | 2: 1.0=Eb51 3.0=G43 | 1K-3 3K1 " }),
    caseName);

TEST (SelectionTransposeList, MovesEachListedNoteOnce)
{
    // The arguments are degree and type, a major second up. Only the chord at 1.512 changes, and
    // by a single step: G67 becomes A69, where a second move would have made it 71.
    expectMethodGives ("TransposeNoteList", { "List", { 1, 5 },
                       "true 1: 1.0=Bb70 1.512=E#65 1.512=A69 2.0=F#66 2.512K2 3.0=C72 | 2: 1.0=Eb51 3.0=G43 | 1K-3 3K1 " });
}

TEST (NoteTranspose, MovesThatNoteAndNotItsChord)
{
    ov::test::FixtureHost h (ov::test::MusicHost::config(), "music", "Music.plg", "music.json");
    // The snippet looks for the two-note chord in bar 1, transposes its lowest note through the
    // note itself, then lists both notes. G67 must come back unchanged.
    const auto r = h.runSnippet ("text = '';\n"
                                 "for each NoteRest nr in Sibelius.ActiveScore.NthStaff(1).NthBar(1) {\n"
                                 "\tif (nr.NoteCount = 2) {\n\t\ttext = nr.Lowest.Transpose(1, IntervalMajor, True);\n"
                                 "\t\tfor each n in nr {\n\t\t\ttext = text & ' ' & n.Name & n.Pitch;\n\t\t}\n\t}\n}\n"
                                 "return text;");
    ASSERT_TRUE (r.ok()) << r.message;
    // The fixture spells that note D sharp.
    EXPECT_EQ (r.value.toString(), "true E#65 G67");
}

TEST (SelectionTransposeUndo, IsOneUndoStep)
{
    ov::test::MusicHost h;
    // Compares only staves and system objects, so that other parts of the dump cannot decide the
    // result.
    const auto music = [&] { return juce::JSON::toString (h.host.dumpScore()["staves"]) + juce::JSON::toString (h.host.dumpScore()["system"]); };
    const auto before = music();
    ASSERT_TRUE (h.call ("TransposePassage", { 1, 3, 1, 2, 0, 1, 5, true }).ok());
    // Without a visible change the comparison after undo would prove nothing.
    ASSERT_NE (music(), before);
    // A single undo must take back the notes, the staff key and the system keys together.
    h.host.runCommand ("undo");
    EXPECT_EQ (music(), before);
}

// Starts at C because diatonic pitches divisible by 7 are Cs, such as 35.
const char* const spellingNames[] = { "C", "D", "E", "F", "G", "A", "B" };

juce::String spelledName (const hostsim::SpelledPitch& p)
{
    // Indexed by alteration plus 2, so the alteration must lie between -2 and 2.
    static const char* accidentals[] = { "bb", "b", "", "#", "x" };
    return juce::String (spellingNames[((p.diatonic % 7) + 7) % 7]) + accidentals[p.alteration() + 2];
}

// The degree and code between two names, given back to a transposition, move the first name to
// the second: what the key modulator relies on when it puts recorded notes back.
TEST (IntervalRoundTrip, DegreeAndCodeMoveTheFirstNameOntoTheSecond)
{
    int checked = 0;
    for (int step = 0; step < 7; ++step)
        for (int alteration = -2; alteration <= 2; ++alteration)
            for (int degree = -6; degree <= 6; ++degree)
                for (int code = 4; code <= 6; ++code)
                {
                    const hostsim::SpelledPitch from { 35 + step, hostsim::Spelling::naturalMidi (35 + step) + alteration };
                    const auto to = hostsim::Spelling::transposed (from, degree, code, 2);
                    ASSERT_TRUE (to.has_value());
                    if (to->diatonic - from.diatonic != degree)
                        continue; // respelled: a triple accidental names no note
                    // Names alone do not tell the direction. For degree 0 the code decides: 4
                    // lowers the note, as from C# to C, so it counts as downward, while 5 and 6 do
                    // not lower it.
                    const bool upward = degree > 0 || (degree == 0 && code >= 5);
                    const auto between = hostsim::Spelling::between (spelledName (from), spelledName (*to), upward);
                    const auto label = spelledName (from) + " to " + spelledName (*to) + " by " + juce::String (degree) + "/" + juce::String (code);
                    ASSERT_TRUE (between.has_value()) << label;
                    EXPECT_EQ (between->degree, degree) << label;
                    EXPECT_EQ (between->code, std::optional<int> (code)) << label;
                    ++checked;
                }
    // The loops make 7 * 5 * 13 * 3 = 1365 combinations; this bound keeps the skipped respellings
    // from emptying the test unnoticed.
    EXPECT_GT (checked, 1000);
}

TEST (IntervalHostileNames, GiveNullQuickly)
{
    ov::test::MusicHost h;
    const auto longFlat = "E" + juce::String::repeatedString ("b", 10000);
    const auto longName = "Eb" + juce::String::repeatedString ("_Major", 2000);
    // The endless run of flats is tried on either side, since both names are parsed. In the last
    // pair it is the second name, which has no letter, that makes the result null.
    for (auto& [from, to] : { std::pair { longFlat, juce::String ("G") }, std::pair { juce::String ("G"), longFlat },
                              std::pair { longName, juce::String ("x") } })
    {
        auto r = h.call ("Interval", { from, to, true });
        ASSERT_TRUE (r.ok()) << r.message;
        // Only the first characters go into the failure text, as the names run to thousands.
        EXPECT_EQ (r.value.toString(), ",") << from.substring (0, 12);
    }
    auto r = h.call ("Interval", { longName, "G", true }); // only the start of a name is read
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), "2,5");
}
} // namespace
