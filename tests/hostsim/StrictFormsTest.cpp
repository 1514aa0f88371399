// Forms the host's evidence does not show, one row each: strict mode refuses the form naming it,
// and a lenient run answers as the stand-in reads the host.
#include "FixtureHost.h"

#include "hostsim/language/Interpreter.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/members/HostMemberTable.h"

#include <gtest/gtest.h>

namespace
{
// Rows are filled by position, so the order of these fields is part of the table's format. One row
// drives two runs of the same body: the strict run must fail with `rule` and `named` in its
// message, and the lenient run must succeed with `lenient` as its value.
struct FormCase
{
    // GoogleTest takes this as the parameter's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* form;     // the test's name
    // It has to end in a return, because the lenient run is judged by the value the snippet gives
    // back.
    const char* body;     // after `bar` (the oboe's bar 1) and `nr` (its first note-rest)
    // Written without brackets. The test adds them, so a rule matches as a whole tag and not as a
    // part of some longer word in the message.
    const char* rule;     // the strict refusal's rule
    // Matched as a case-sensitive piece of the message, so it need not be the whole sentence but
    // must follow its spelling and punctuation exactly.
    const char* named;    // what the refusal names
    // Compared after conversion to text, so the number 72 and the text "72" are equal here. A
    // boolean returned bare reads 1 or 0, while one joined with & reads as a word, as in "true
    // 74".
    const char* lenient;  // the lenient run's answer, as text (a boolean as 1 or 0)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormCase. A failing row is then shown by its script and not as the raw bytes of five pointers.
void PrintTo (const FormCase& c, std::ostream* os) { *os << c.body; }

// Runs in front of each body. The loops have no early exit, so the null tests keep the first item:
// once `nr` or `n` is set, later passes leave it alone. The passage covers two staves, which is
// why a loop over its staves counts 2 and a sum of their StaffNum gives 1 + 2 = 3.
const juce::String setUp = "bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1); nr = null; n = null;\n"
                           "for each NoteRest x in bar { if (nr = null) { nr = x; } }\n"
                           "for each x in nr { if (n = null) { n = x; } }\n"
                           "sel = Sibelius.ActiveScore.Selection; sel.SelectPassage(1, 2, 1, 2);\n";

// The lenient answers record how odd values are taken. A fraction is mostly rounded: a Substring
// start of 1.5 acts as 2 and gives "cd", and DiatonicPitch 45.5 reads back as 46, but Chr(65.5)
// drops the fraction and gives "A". A value that stands for nothing leaves the property as it was,
// so AccidentalStyle 9 reads back 0. Keep one doubtful form in a row, since the strict run is
// matched against a single rule and a single name.
const FormCase forms[] = {
    // numbers whose meaning is the stand-in's: only a constant, or a trusted reading, says it
    { "NoteStyleEight", "n.NoteStyle = 8; return n.NoteStyle;", "unverified-member", "Note.NoteStyle = 8 is the value of StemlessNoteStyle", "8" },
    { "NoteStyleHeadless", "n.NoteStyle = 7; return n.NoteStyle;", "unverified-member", "Note.NoteStyle = 7 is the value of HeadlessNoteStyle", "7" },
    // read from another numbered property of the same owner: its number means something else here
    { "NoteStyleReadFromAccidentalStyle", "s = n.AccidentalStyle; n.NoteStyle = s; return n.NoteStyle;", "unverified-member",
      "Note.NoteStyle = 0 is the value of NormalNoteStyle", "0" },
    { "NoteStyleReadThenComputed", "s = n.NoteStyle; n.NoteStyle = s + 0; return n.NoteStyle;", "unverified-member", "Note.NoteStyle = 0 is the value of NormalNoteStyle", "0" },
    { "BeamThree", "nr.Beam = 3; return nr.Beam;", "unverified-member", "NoteRest.Beam = 3", "3" },
    { "AccidentalStyleZero", "n.AccidentalStyle = 0; return n.AccidentalStyle;", "unverified-member", "Note.AccidentalStyle = 0 is the value of NormalAcc", "0" },
    { "AccidentalStyleTwo", "n.AccidentalStyle = 2; return n.AccidentalStyle;", "unverified-member", "Note.AccidentalStyle = 2 is the value of CautionaryAcc", "2" },
    { "AccidentalStyleNine", "n.AccidentalStyle = 9; return n.AccidentalStyle;", "argument-range", "Note.AccidentalStyle = 9 stands for no AccidentalStyle", "0" },
    // loop type words
    { "BarsOfAScore", "c = 0; for each Bar b in Sibelius.ActiveScore { c = c + 1; } return c;", "loop-type", "no such loop over a Score", "2" },
    { "NoteRestsOfAScore", "c = 0; for each NoteRest x in Sibelius.ActiveScore { c = c + 1; } return c;", "loop-type", "no such loop over a Score", "2" },
    { "TypedSparseArray", "s = ''; for each String v in CreateSparseArray('x', 'y') { s = s & v; } return s;", "loop-type", "the host has no type \"String\"", "xy" },
    { "TypedDynamicParts", "c = 0; for each Staff s in Sibelius.ActiveScore.DynamicParts { c = c + 1; } return c;", "loop-type", "over a DynamicPartList", "1" },
    { "LowerCaseTypeWord", "c = 0; for each noterest x in bar { c = c + 1; } return c;", "loop-type", "the evidence spells the type word \"NoteRest\"", "2" },
    { "UpperCaseTypeWord", "c = 0; for each STAFF s in Sibelius.ActiveScore { c = c + 1; } return c;", "loop-type", "the evidence spells the type word \"Staff\"", "2" },
    { "LowerCaseKeysWord", "c = 0; for each name k in CreateDictionary('a', 1) { c = c + 1; } return c;", "loop-type", "the evidence spells the type word \"Name\"", "1" },
    { "UnknownWordInABar", "c = 0; for each Wombat w in bar { c = c + 1; } return c;", "loop-type", "the host has no type \"Wombat\"", "0" },
    { "GraphicInABar", "c = 0; for each Graphic g in bar { c = c + 1; } return c;", "unverified-member", "Bar.ForEach:Graphic", "0" },
    { "GuitarFrameInABar", "c = 0; for each GuitarFrame g in bar { c = c + 1; } return c;", "unverified-member", "Bar.ForEach:GuitarFrame", "2" },
    { "SymbolItemInABar", "c = 0; for each SymbolItem g in bar { c = c + 1; } return c;", "unverified-member", "Bar.ForEach:SymbolItem", "0" },
    { "TextInASelection", "c = 0; for each Text t in sel { c = c + 1; } return c;", "unverified-member", "Selection.ForEach:Text", "0" },
    { "StaffInASelection", "c = 0; for each Staff s in sel { c = c + 1; } return c;", "unverified-member", "Selection.ForEach:Staff", "2" },
    { "GraphicInASelection", "c = 0; for each Graphic g in sel { c = c + 1; } return c;", "unverified-member", "Selection.ForEach:Graphic", "0" },
    // argument forms
    { "FractionalDegree", "ok = n.Transpose(1.5, 5, False); return ok & ' ' & n.Pitch;", "whole-number", "Note.Transpose: degree 1.5", "true 74" },
    { "WordForADegree", "ok = n.Transpose('up', 5, False); return ok & ' ' & n.Pitch;", "whole-number", "Note.Transpose: degree up", "false 70" },
    { "IntervalCodeNine", "ok = n.Transpose(1, 9, False); return ok & ' ' & n.Pitch;", "argument-range", "Note.Transpose: interval type 9", "false 70" },
    { "TextForABarNumber", "return Sibelius.ActiveScore.NthStaff(1).NthBar('2 bars').BarNumber;", "whole-number", "Staff.NthBar: argument 1 2 bars", "2" },
    { "TextForADuration", "return IsObject(bar.AddNote(0, 60, 'long'));", "whole-number", "Bar.AddNote: argument 3 long", "0" },
    { "FractionalCharacter", "return Chr(65.5);", "whole-number", "Chr: the character code 65.5", "A" },
    { "BooleanCharacter", "return Length(Chr(True));", "whole-number", "Chr: the character code true", "1" },
    { "NegativeCharacter", "return Length(Chr(-1));", "argument-range", "Chr: the character code -1 is outside", "0" },
    { "HalfAPair", "return Length(Chr(55296));", "argument-range", "Chr: the character code 55296 is half", "0" },
    { "PastTheLastCharacter", "return Length(Chr(1114112));", "argument-range", "Chr: the character code 1114112 is outside", "0" },
    { "FarPastTheLastCharacter", "return Length(Chr(1000000000000));", "argument-range", "Chr: the character code 1000000000000 is outside", "0" },
    { "ExtraArguments", "return Length(Music.DescribeScore(1)) > 0;", "extra-arguments", "Music.DescribeScore takes 0 argument(s), got 1", "1" },
    // numbers whose meaning is the written design's, passed or written bare
    { "BareIntervalCode", "ok = n.Transpose(1, 5, False); return ok & ' ' & n.Pitch;", "unverified-member", "Note.Transpose:intervalCode", "true 72" },
    { "CrossStaffPastItsNumbers", "nr.CrossStaff = 7; return nr.CrossStaff;", "unverified-member", "NoteRest.CrossStaff:write", "0" },
    { "NegativeCrossStaff", "nr.CrossStaff = -3; return nr.CrossStaff;", "unverified-member", "NoteRest.CrossStaff:write", "0" },
    // writes the evidence does not show
    { "FractionalDiatonicPitch", "n.DiatonicPitch = 45.5; return n.DiatonicPitch;", "unverified-member", "Note.DiatonicPitch:write", "46" },
    { "WordForADiatonicPitch", "d = n.DiatonicPitch; n.DiatonicPitch = 'x'; return n.DiatonicPitch = d;", "unverified-member",
      "Note.DiatonicPitch:write", "1" },
    { "DiatonicPitchOffTheKeyboard", "d = n.DiatonicPitch; n.DiatonicPitch = 1000; return n.DiatonicPitch = d;", "unverified-member",
      "Note.DiatonicPitch:write", "1" },
    { "WritingTied", "n.Tied = True; return n.Tied;", "unverified-member", "Note.Tied:write", "1" },
    { "WritingAnInstrumentName", "s = Sibelius.ActiveScore.NthStaff(1); s.FullInstrumentName = 'X'; return s.FullInstrumentName;",
      "unverified-member", "Staff.FullInstrumentName:write", "X" },
    // a line's optional arguments
    { "LineOffsets", "return IsObject(bar.AddLine(0, 256, 'line.staff.gliss.straight', 48, 0));", "unverified-member", "Bar.AddLine:offsets", "1" },
    // untyped loops over containers the evidence shows typed loops over only
    { "UntypedSelection", "c = 0; for each x in sel { c = c + 1; } return c > 0;", "unverified-member", "Selection.ForEach:untyped", "1" },
    { "UntypedSelectionPickingTexts", "c = 0; for each x in sel { if (x.Type = 'Text') { c = c + 1; } } return c;", "unverified-member",
      "Selection.ForEach:untyped", "0" },
    { "UntypedStaff", "c = 0; for each x in Sibelius.ActiveScore.NthStaff(1) { c = c + 1; } return c > 0;", "unverified-member",
      "Staff.ForEach:untyped", "1" },
    { "UntypedScore", "c = 0; for each x in Sibelius.ActiveScore { c = c + 1; } return c;", "unverified-member", "Score.ForEach:untyped", "2" },
    { "UntypedPart", "c = 0; for each x in Sibelius.ActiveScore.DynamicParts[0] { c = c + 1; } return c;", "unverified-member",
      "DynamicPart.ForEach:untyped", "2" },
    // null, text and fraction arguments
    { "NullPitch", "return IsObject(bar.AddNote(0, null, 256));", "argument-kind", "Bar.AddNote: null for", "1" },
    { "FractionalSubstringStart", "return Substring('abcd', 1.5, 2);", "whole-number", "Substring: argument 2 1.5", "cd" },
    { "TextIndex", "a = CreateSparseArray('p', 'q'); return a['1 x'];", "whole-number", "the index \"1 x\"", "q" },
    { "NullIndex", "a = CreateSparseArray('p', 'q'); return a[null];", "whole-number", "the index null", "p" },
    { "FractionalNoteIndex", "return IsObject(nr[0.5]);", "whole-number", "the index \"0.5\"", "1" },
    { "NullWrittenOffset", "nr.Dx = null; return nr.Dx;", "argument-kind", "BarObject.Dx: null written", "0" },
    { "NullWrittenFlag", "n.Hidden = null; return n.Hidden;", "argument-kind", "Note.Hidden: null written", "0" },
    { "NumberWrittenToAFlag", "n.Hidden = 1; return n.Hidden;", "argument-kind", "Note.Hidden: \"1\" written, where the host takes True or False", "1" },
    // whole numbers past 32 bits, which the stand-in clamps
    { "DurationPast32Bits", "n.OriginalDuration = 10000000000; return n.OriginalDuration;", "whole-number",
      "Note.OriginalDuration: the value written 10000000000 is not a whole number within 32 bits", "2147483647" },
    { "SubstringPast32Bits", "return Substring('abcd', 4294967297);", "whole-number", "Substring: argument 2 4294967297", "" },
    { "IndexPast32Bits", "a = CreateSparseArray('p', 'q'); return a[4294967296] = null;", "whole-number", "the index \"4294967296\"", "1" },
    // members past their evidence
    { "IsValidOnABar", "return IsValid(bar);", "unverified-member", "IsValid:objects", "1" },
    { "KeyOfAnInstrumentsStaff", "return IsObject(Sibelius.ActiveScore.NthStaff(1).CurrentKeySignature(1));", "unverified-member",
      "Staff.CurrentKeySignature:anyStaff", "1" },
};

// Holds no state. Both runs build their own host, so rows do not depend on each other or on their
// order.
class StrictForms : public ::testing::TestWithParam<FormCase>
{
};

/** A strict host trusting only what the set-up needs, and what a row names. */
hostsim::HostConfig strictTrusting (juce::StringArray trusted)
{
    // The set-up calls this member before a row's body begins. Without the entry a strict run
    // would be refused there, and the form under test would not be reached.
    trusted.add ("Selection.SelectPassage");
    // A row that needs nothing trusted may hand over an empty string, as the container table
    // further down does with its `access` field. Dropping it here lets callers pass such fields on
    // without a test of their own.
    trusted.removeEmptyStrings();
    // The qualified name picks the factory in HostConfig; unqualified, this function would call
    // itself.
    return hostsim::HostConfig::strictTrusting (trusted);
}

// Builds a new host for the one run, so what a strict run wrote to the score before its refusal
// cannot show up in the lenient run's answer.
hostsim::RunResult runOn (const hostsim::HostConfig& config, const FormCase& c)
{
    ov::test::FixtureHost h (config, "music", "Music.plg", "music.json");
    // A plug-in or score that did not load is reported as a failed run carrying both texts. A
    // strict row expects failure, so the outcome alone would not tell this from a refusal; the
    // checks on the message do.
    if (h.loadError.isNotEmpty() || h.scoreError.isNotEmpty())
        return { hostsim::RunResult::Outcome::failed, {}, h.loadError + h.scoreError };
    return h.runSnippet (setUp + c.body);
}
} // namespace

// The strict half uses EXPECT, so a wrong refusal still lets the lenient half run, and one pass
// reports on both.
TEST_P (StrictForms, StrictModeRefusesTheFormByNameAndALenientRunAnswers)
{
    const auto& c = GetParam();
    // The empty list leaves only the set-up's own member trusted, so whatever the row's form
    // relies on is still open to refusal.
    const auto refused = runOn (strictTrusting ({}), c);
    EXPECT_EQ (refused.outcome, hostsim::RunResult::Outcome::failed) << refused.message;
    // All three pieces must be in one message. For the row BeamThree these are "strict mode: ",
    // "[unverified-member]" and "NoteRest.Beam = 3", so a refusal for another reason, or an
    // ordinary script error, does not count.
    EXPECT_TRUE (refused.message.contains ("strict mode: ") && refused.message.contains ("[" + juce::String (c.rule) + "]")
                 && refused.message.contains (c.named))
        << refused.message;

    // A default-built HostConfig is the lenient one; no trust list is needed.
    const auto relaxed = runOn (hostsim::HostConfig {}, c);
    // Stops here on failure, because a failed run has no answer worth comparing.
    ASSERT_TRUE (relaxed.ok()) << relaxed.message;
    EXPECT_EQ (relaxed.value.toString(), juce::String (c.lenient));
}

// The generator reads the row's own name, so a single form can be picked by a filter ending in,
// for example, /BeamThree, and moving rows about does not rename tests.
INSTANTIATE_TEST_SUITE_P (Table, StrictForms, ::testing::ValuesIn (forms), [] (const auto& info) { return std::string (info.param.form); });

// The counterpart of the table above: forms close to the refused ones that a strict host must
// accept, either with nothing extra trusted or with just the readings named in the row. It shows
// that strict mode refuses no more than it has to.
TEST (StrictFormsTrusted, TheAttestedFormsAndTrustedReadingsPass)
{
    // `trusted` is a list parted by spaces, so one row can name several readings; an empty string
    // adds none. The answer is compared as text.
    struct Row { const char* trusted; const char* body; const char* answer; };
    // Several answers are values joined with &. The first row gives "822": NoteStyle 8,
    // AccidentalStyle 2 and Beam 2. The last row tests the date by ranges, because its parts
    // change from run to run, and joins the one resulting boolean to the language name, giving
    // "Englishtrue".
    const Row rows[] = {
        { "", "n.NoteStyle = StemlessNoteStyle; s = n.NoteStyle; n.AccidentalStyle = CautionaryAcc; nr.Beam = StartBeam;\n"
              "style = CautionaryAcc; n.AccidentalStyle = style; return s & n.AccidentalStyle & nr.Beam;", "822" },
        { "Note.NoteStyle:number", "n.NoteStyle = 7; return n.NoteStyle;", "7" },
        // the host's own number, read and kept, written back as a restore does
        { "", "kept = CreateSparseArray(n.NoteStyle, n.AccidentalStyle, nr.Beam); n.NoteStyle = kept[0]; n.AccidentalStyle = kept[1];\n"
              "nr.Beam = kept[2]; return n.NoteStyle & n.AccidentalStyle & nr.Beam;", "000" },
        { "NormalAcc", "n.AccidentalStyle = 0; return n.AccidentalStyle;", "0" },
        { "", "n.NoteStyle = HeadlessNoteStyle; return n.NoteStyle;", "7" },
        { "Selection.ForEach:Staff", "c = 0; for each Staff s in sel { c = c + s.StaffNum; } return c;", "3" },
        { "", "c = 0; for each x in bar { if (x.Type = 'NoteRest') { c = c + 1; } } return c;", "2" },
        { "Note.Transpose:intervalCode", "return n.Transpose('1', '5', False) & ' ' & n.Pitch;", "true 72" },
        { "IntervalMajor", "return n.Transpose(1, IntervalMajor, False) & ' ' & n.Pitch;", "true 72" },
        { "Sibelius.CalculateInterval", "code = Sibelius.CalculateInterval('Bb', 'C', True); return n.Transpose(1, code, False) & ' ' & n.Pitch;",
          "true 72" },
        { "NoteRest.CrossStaff:write NoteRest.CrossStaff:number", "nr.CrossStaff = 2; return nr.CrossStaff;", "2" },
        { "NoteRest.CrossStaff:write", "nr.CrossStaff = nr.CrossStaff; return nr.CrossStaff;", "0" },
        { "Note.DiatonicPitch:write", "n.DiatonicPitch = n.DiatonicPitch - 1; return n.DiatonicPitch;", "40" },
        { "Bar.AddLine:offsets", "return IsObject(bar.AddLine(0, 256, 'line.staff.gliss.straight', 48, 0));", "1" },
        { "", "return IsObject(bar.AddLine(0, 256, 'line.staff.gliss.straight'));", "1" },
        { "", "c = 0; for each NoteRest x in sel { c = c + 1; } for each y in nr { c = c + 1; } for each s in Sibelius { c = c + 1; } return c > 2;", "1" },
        { "", "a = CreateSparseArray('p', 'q'); return a['1'] & Substring('abcd', '1', 2);", "qbc" },
        { "", "Sibelius.ActiveScore.Title = 'T'; Sibelius.ActiveScore.Redraw = True; n.ColorRed = 10; nr.Beam = StartBeam; return n.ColorRed;", "10" },
        // writes public plug-ins written for the host make
        { "", "nr.Dx = 12; nr.Hidden = True; n.OriginalVelocity = 100; n.UseOriginalVelocityForPlayback = True; return nr.Dx & n.OriginalVelocity;",
          "12100" },
        { "", "d = Sibelius.CurrentDate; return Sibelius.ApplicationLanguage & ((d.Year > 2000) and (d.Month >= 1) and (d.Month <= 12) "
              "and (d.DayOfMonth >= 1) and (d.Hours >= 0) and (d.Minutes >= 0) and (d.Seconds >= 0));", "Englishtrue" },
    };
    for (const auto& row : rows)
    {
        // Splitting on spaces turns "NoteRest.CrossStaff:write NoteRest.CrossStaff:number" into
        // two entries, and an empty string into none. The host is new for each row, so a property
        // written by one row is back at its fixture value for the next.
        ov::test::FixtureHost h (strictTrusting (juce::StringArray::fromTokens (row.trusted, " ", {})), "music", "Music.plg", "music.json");
        const auto r = h.runSnippet (setUp + row.body);
        // Ends the whole test at the first row that fails to run; the rows after it are then not
        // tried. The body is printed because the rows have no names.
        ASSERT_TRUE (r.ok()) << row.body << ": " << r.message;
        EXPECT_EQ (r.value.toString(), juce::String (row.answer)) << row.body;
    }
}

TEST (StrictFormsTrusted, ATrustedReadingStillHoldsItsValues)
{
    // Trusting that a property may be written or a bare number passed is not trusting every value.
    struct Row { const char* trusted; const char* body; const char* rule; const char* named; };
    // The origin of a number matters as well as its value. With only the write trusted, a bare
    // `nr.CrossStaff = 0` is refused here, while the test above passes `nr.CrossStaff =
    // nr.CrossStaff`, which writes the same 0 after reading it from the property. For
    // DiatonicPitch each way of being wrong has its own rule: 45.5 and 'x' are not whole numbers,
    // 1000 lies outside 0 to 74, and null is the wrong kind.
    const Row rows[] = {
        { "NoteRest.CrossStaff:write NoteRest.CrossStaff:number", "nr.CrossStaff = 7;", "argument-range", "NoteRest.CrossStaff = 7 stands for no" },
        { "NoteRest.CrossStaff:write", "nr.CrossStaff = 0;", "unverified-member", "NoteRest.CrossStaff = 0 is a number no seen constant names" },
        { "Note.DiatonicPitch:write", "n.DiatonicPitch = 45.5;", "whole-number", "Note.DiatonicPitch: diatonic pitch 45.5 is not a whole number" },
        { "Note.DiatonicPitch:write", "n.DiatonicPitch = 'x';", "whole-number", "Note.DiatonicPitch: diatonic pitch x is not a whole number" },
        { "Note.DiatonicPitch:write", "n.DiatonicPitch = 1000;", "argument-range", "Note.DiatonicPitch: diatonic pitch 1000 is outside 0 to 74" },
        { "Note.DiatonicPitch:write", "n.DiatonicPitch = null;", "argument-kind", "Note.DiatonicPitch: null for the diatonic pitch" },
        { "Note.Transpose:intervalCode", "n.Transpose(null, 5, False);", "argument-kind", "Note.Transpose: null for the degree" },
    };
    for (const auto& row : rows)
    {
        ov::test::FixtureHost h (strictTrusting (juce::StringArray::fromTokens (row.trusted, " ", {})), "music", "Music.plg", "music.json");
        const auto r = h.runSnippet (setUp + row.body);
        // The bodies have no return, since a run that reaches its end has already failed the test.
        EXPECT_EQ (r.outcome, hostsim::RunResult::Outcome::failed) << row.body;
        // The rule and the named text are checked together, so a refusal for want of trust cannot
        // pass for a refusal of the value.
        EXPECT_TRUE (r.message.contains ("[" + juce::String (row.rule) + "]") && r.message.contains (row.named)) << row.body << ": " << r.message;
    }
}

// Each container is tried with just enough trust to reach it. Where an untyped loop is seen, that
// must do; otherwise the loop must be refused by the name of its reading, and must pass once that
// reading is trusted too. The end of the test compares these rows with the member table, so a
// reading added there needs a row here.
TEST (StrictFormsTable, AnUntypedLoopPassesOnlyWhereTheEvidenceShowsOneOrItsReadingIsTrusted)
{
    struct Row
    {
        // A script expression pasted into the loop's head, so it may use the names the set-up
        // defines, such as `sel`.
        const char* container;
        // Without it a strict host would stop at the member that yields the container, and the
        // refusal would say nothing about the loop.
        const char* access;  // what reaching the container needs trusted
        // Does double duty as the text expected in the refusal and as the entry that lifts it, so
        // it must be the exact qualified name from the member table.
        const char* reading; // empty where an untyped loop over it is seen
    };
    const Row rows[] = {
        { "bar", "", "" },
        { "nr", "", "" },
        { "Sibelius", "", "" },
        { "Sibelius.Plugins", "", "" },
        { "CreateSparseArray(1, 2)", "", "" },
        { "CreateSparseArray(1, 2).ValidIndices", "", "" },
        { "sel", "", "Selection.ForEach:untyped" },
        { "Sibelius.ActiveScore.NthStaff(1)", "", "Staff.ForEach:untyped" },
        { "Sibelius.ActiveScore", "", "Score.ForEach:untyped" },
        { "Sibelius.ActiveScore.DynamicParts", "", "DynamicPartList.ForEach:untyped" },
        { "Sibelius.ActiveScore.DynamicParts[0]", "", "DynamicPart.ForEach:untyped" },
        { "Sibelius.ActiveScore.Barlines", "Score.Barlines", "Barlines.ForEach:untyped" },
        { "Sibelius.ActiveScore.HitPoints", "Score.HitPoints", "HitPointList.ForEach:untyped" },
        { "CreateDictionary('a', 1)", "", "Dictionary.ForEach:untyped" },
    };
    // Gathers the readings that were really tried, for the comparison with the member table after
    // the loop.
    juce::StringArray covered;
    for (const auto& row : rows)
    {
        const auto body = setUp + "c = 0; for each x in " + row.container + " { c = c + 1; } return c;";
        // `access` is an empty string for most containers; strictTrusting drops it.
        ov::test::FixtureHost h (strictTrusting ({ row.access }), "music", "Music.plg", "music.json");
        const auto r = h.runSnippet (body);
        // These containers must be walked with no reading trusted, so one successful run settles
        // the row and the second host is not built.
        if (juce::String (row.reading).isEmpty())
        {
            EXPECT_TRUE (r.ok()) << row.container << ": " << r.message;
            continue;
        }
        covered.add (row.reading);
        // The reading must follow "strict mode: " directly. A refusal of the access member, such
        // as Score.Barlines, would put another name there and fail the check.
        EXPECT_TRUE (r.message.contains ("strict mode: " + juce::String (row.reading))) << row.container << ": " << r.message;
        // The same script on a second host whose list differs by the one reading, so a pass shows
        // that the reading was all that stood in the way.
        ov::test::FixtureHost trusting (strictTrusting ({ row.access, row.reading }), "music", "Music.plg", "music.json");
        const auto trusted = trusting.runSnippet (body);
        EXPECT_TRUE (trusted.ok()) << row.container << " trusting " << row.reading << ": " << trusted.message;
    }
    // Generated from the table: every untyped reading has its row above.
    for (const auto& m : hostsim::HostMemberTable::standard().rows())
        if (m.name == "ForEach:untyped")
            EXPECT_TRUE (covered.contains (m.qualifiedName())) << m.qualifiedName() << " has no row";

    // A container with no reading at all is refused by name: a text object yields nothing the host shows.
    ov::test::FixtureHost h (strictTrusting ({}), "music", "Music.plg", "music.json");
    // The text object is added on the spot so that there is something to walk. The loop's body is
    // empty, so the refusal can only come from the loop form and not from anything done with an
    // item.
    const auto r = h.runSnippet (setUp + "t = bar.AddText(0, 'x', 'text.staff.expression'); for each x in t { } return 1;");
    EXPECT_TRUE (r.message.contains ("'for each x in' a Text without a type word") && r.message.contains ("[loop-type]")) << r.message;
}

// Works on the member table directly instead of through scripts: it calls each selected row's
// assign and expects the refusal as an exception. A property added to the table is covered without
// a new line here.
TEST (StrictFormsTable, EveryWriteTheEvidenceDoesNotShowIsRefusedUntilTrusted)
{
    // Generated from the table: each attested property the evidence shows read only.
    hostsim::HostSession host (hostsim::HostConfig::strictTrusting ({}));
    // Built from `host`, which is declared first and so is destroyed last.
    hostsim::Interpreter interp (host);
    // Counts the rows tried. Without it the test would pass with nothing checked if the filter
    // below matched no row.
    int checked = 0;
    for (const auto& m : hostsim::HostMemberTable::standard().rows())
    {
        // Leaves the rows that can be written, are attested, and are not marked settable. Assumed
        // members are skipped: they are not attested even for reading.
        if (! m.write || m.evidence != hostsim::Evidence::attested || m.settable)
            continue;
        std::vector<hostsim::Value> none;
        // The call has a null in its third place and no arguments, so the refusal must come before
        // assign makes use of either. Moving the trust check behind such use would break this
        // test.
        hostsim::HostCall call { interp, host, nullptr, none };
        try
        {
            // The value does not matter; even for a property that takes a number, the write has to
            // be refused before its value is judged.
            m.assign (call, hostsim::Value (1));
            ADD_FAILURE() << m.qualifiedName() << " was written";
        }
        catch (const hostsim::ScriptError& e)
        {
            // For a property whose qualified name is Note.Tied, the text looked for is
            // "Note.Tied:write is an assumed host member". The failure above is not a ScriptError
            // and does not end the loop, so one run lists all the properties that misbehave.
            EXPECT_TRUE (juce::String (e.what()).contains (m.qualifiedName() + ":write is an assumed host member")) << e.what();
        }
        ++checked;
    }
    // A low floor and not an exact count, so the table can change without an edit here while a
    // filter that matches next to nothing still shows.
    EXPECT_GT (checked, 5);
}

// All assumed names are trusted here, which takes the trust check out of the way and leaves the
// check on the kind of value as the one that must refuse.
TEST (StrictFormsTable, EveryBooleanPropertyRefusesANumberOrTextWrittenEvenTrusted)
{
    // Generated from the table: trusting a write is not trusting what a number or a text means there.
    hostsim::HostSession host (hostsim::HostConfig::strictTrusting (hostsim::HostMemberTable::standard().assumedNames()));
    hostsim::Interpreter interp (host);
    int checked = 0;
    for (const auto& m : hostsim::HostMemberTable::standard().rows())
    {
        // Takes writable booleans whatever their evidence, so attested and assumed properties are
        // both held to the rule.
        if (! m.write || ! m.boolean)
            continue;
        // Two values easily taken for True: the number 1, which the lenient host accepts for
        // Note.Hidden, and the text "true".
        for (const auto& value : { hostsim::Value (1), hostsim::Value ("true") })
        {
            std::vector<hostsim::Value> none;
            hostsim::HostCall call { interp, host, nullptr, none };
            try
            {
                m.assign (call, value);
                ADD_FAILURE() << m.qualifiedName() << " took " << value.toText();
            }
            catch (const hostsim::ScriptError& e)
            {
                // The message quotes the value written, so for Note.Hidden and the number 1 it
                // reads: Note.Hidden: "1" written, where the host takes True or False.
                EXPECT_TRUE (juce::String (e.what()).contains (m.qualifiedName() + ": \"" + value.toText() + "\" written, where the host takes True or False"))
                    << e.what();
            }
        }
        // Counts properties, not values: the two tries above add one.
        ++checked;
    }
    EXPECT_GT (checked, 5);
}

TEST (StrictFormsTable, AFlagTakesEveryBooleanTheLanguageMakes)
{
    // A comparison, a logical operator and the built-ins and members answering True or False each
    // make a boolean the host takes where it takes True or False.
    const char* booleans[] = {
        "(1 = 1)", "(nr.Position < 0)", "not False", "(1 = 1) and (2 > 1)", "(1 = 2) or True", "IsObject(n)",
        "n.Tied", "not n.Hidden", "CreateDictionary('a', 1).PropertyExists('a')", "Self.MethodExists('Run')",
    };
    for (const auto* value : booleans)
    {
        ov::test::FixtureHost h (strictTrusting ({}), "music", "Music.plg", "music.json");
        // The expression becomes the right-hand side of a write to a flag, with nothing trusted
        // beyond the set-up.
        const auto r = h.runSnippet (setUp + "n.Hidden = " + value + "; return n.Hidden;");
        // Only acceptance is checked. Some of the expressions are false, so the flag's value
        // differs from row to row and is left out of the comparison.
        EXPECT_TRUE (r.ok()) << value << ": " << r.message;
    }
}

// For each method with ranged arguments it builds a call that is valid except for one null, so the
// refusal can only be about that null.
TEST (StrictFormsTable, EveryRangedArgumentRefusesNull)
{
    // Generated from the table: a null where a method takes a whole number in a range.
    hostsim::HostSession host (hostsim::HostConfig::strictTrusting ({}));
    hostsim::Interpreter interp (host);
    int checked = 0;
    for (const auto& m : hostsim::HostMemberTable::standard().rows())
    {
        // Skips rows that are not methods and methods without ranges; the emptiness test also
        // guards the front() below.
        if (! m.call || m.ranges.empty())
            continue;
        // Only the first range of a method is given the null; its other ranged arguments are
        // filled with valid values.
        const auto& r = m.ranges.front();
        // A negative minArgs is raised to 0 before the cast, since converted to size_t it would
        // become an enormous count.
        size_t count = static_cast<size_t> (std::max (m.minArgs, 0));
        // Makes room for ranged arguments past the required ones. With minArgs 1 and ranges at
        // indexes 0 and 2, the count goes from 1 to 3, so each index written below lies inside the
        // vector.
        for (const auto& other : m.ranges)
            count = std::max (count, other.index + 1);
        std::vector<hostsim::Value> args (count, hostsim::Value (0));
        // The low bound is itself in range, so no other argument can draw a range refusal ahead of
        // the null.
        for (const auto& other : m.ranges)
            args[other.index] = hostsim::Value (other.low);
        // Must come after the loop above, which also fills this place and would overwrite the
        // null.
        args[r.index] = hostsim::Value();
        hostsim::HostCall call { interp, host, nullptr, args };
        try
        {
            m.invoke (call);
            ADD_FAILURE() << m.qualifiedName() << " ran with a null " << r.what;
        }
        catch (const hostsim::ScriptError& e)
        {
            // Expects the argument's own description from the range, with the rule tag directly
            // after it, so a null reported for another argument does not match.
            EXPECT_TRUE (juce::String (e.what()).contains (m.qualifiedName() + ": null for the " + r.what + ", where the host takes a whole number [argument-kind]"))
                << e.what();
        }
        ++checked;
    }
    EXPECT_GT (checked, 10);
}

TEST (ArgumentForms, ANumberPastTheIntegerRangeNamesNoBarStaffNoteOrPlace)
{
    // 4294967298 is 2 past 2^32: cast to an integer as it is, it wraps round to 2.
    struct Row { const char* body; const char* answer; };
    // Each number would give a different answer if it wrapped. As a start, 4294967297 would become
    // 1 and give "bc" instead of an empty text. As a length it would also become 1 and give "b",
    // which is what the last row shows for a real length of 1; taken as very long, it gives the
    // rest of the text, "bc".
    const Row rows[] = {
        { "return IsObject(Sibelius.ActiveScore.NthStaff(1).NthBar(4294967298));", "0" },
        { "return IsObject(Sibelius.ActiveScore.NthStaff(4294967297));", "0" },
        { "return IsObject(bar.AddNote(4294967296, 60, 256));", "0" },
        { "return IsObject(nr[4294967296]);", "0" },
        { "return Substring('abc', 4294967297);", "" },
        { "return Substring('abc', 1, 4294967297);", "bc" },
        { "return Substring('abc', 1, 1);", "b" },
    };
    for (const auto& row : rows)
    {
        // Borrows FormCase for its body alone; runOn reads no other field. The host is lenient,
        // because a strict one would refuse such numbers instead of answering.
        const auto r = runOn (hostsim::HostConfig {}, { "", row.body, "", "", "" });
        ASSERT_TRUE (r.ok()) << row.body << ": " << r.message;
        EXPECT_EQ (r.value.toString(), juce::String (row.answer)) << row.body;
    }
}
