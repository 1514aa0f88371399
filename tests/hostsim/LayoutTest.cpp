/*
 * Runs the layout fixtures against a simulated notation host and compares what comes back as text.
 * Two tables send plug-in code through a new LayoutHost for each case: one matches the layout a
 * named method reports, the other runs snippets that must fail and then checks the score they
 * leave behind. A third table bypasses the host and hands altered JSON straight to the score
 * reader. The remaining tests cover explicit layouts, the dump, bar numbering, undo, the command
 * log and the clipboard. Hosts and scores are built inside the tests, so no case sees another's
 * edits.
 */
#include "LayoutHost.h"

#include "hostsim/score/ScoreFile.h"

#include <gtest/gtest.h>

namespace
{
struct LayoutCase
{
    // Doubles as the suffix of the test name, so it must be unique in the table and use only
    // characters that gtest allows in names.
    const char* method;
    // In the layout texts '|' parts systems, '#' parts pages and '3p' is the page count. The
    // default puts 30 bars into eight systems of four, the last holding just 29-30, and these fill
    // pages of three, three and two systems.
    const char* expected;
};

// gtest finds this through the argument's type when it prints a parameter; without it a failure
// would show the struct as raw bytes.
void PrintTo (const LayoutCase& c, std::ostream* os) { *os << c.method; }

class LayoutChunks : public testing::TestWithParam<LayoutCase>
{
};

TEST_P (LayoutChunks, FixtureMethodGivesTheExpectedLayout)
{
    ov::test::LayoutHost h;
    // Setup errors end the test here, because a call on a host without its plug-in or score would
    // fail later with a message that hides the cause.
    ASSERT_TRUE (h.loadError.isEmpty()) << h.loadError;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    auto r = h.host.callMethod ("Layout", GetParam().method, {});
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), juce::String (GetParam().expected));
}

// A break belongs to the bar it follows: '2=2' ends a system after bar 2, and the count of four
// starts again at bar 3. In MakeIntoSystem bars 3 to 8 carry 1, which holds them together past the
// usual four, and 9=2 closes that system, giving 3-9. Inserted bars push later notes along: in
// InsertKeepsObjectsInTheirBars the notes of bars 10, 20 and 30 turn up in 12, 22 and 32.
INSTANTIATE_TEST_SUITE_P (Table, LayoutChunks, testing::Values (
    LayoutCase { "DefaultLayout", "3p: 1-4 | 5-8 | 9-12 # 13-16 | 17-20 | 21-24 # 25-28 | 29-30" },
    LayoutCase { "SystemBreak", "3p: 1-2 | 3-6 | 7-10 # 11-14 | 15-18 | 19-22 # 23-26 | 27-30 / breaks: 2=2" },
    LayoutCase { "PageBreakByNumber", "4p: 1-4 | 5-5 # 6-9 | 10-13 | 14-17 # 18-21 | 22-25 | 26-29 # 30-30" },
    LayoutCase { "WholeSystemByNumbers", "3p: 1-8 | 9-12 | 13-16 # 17-20 | 21-24 | 25-28 # 29-30" },
    LayoutCase { "MiddleOfPageKeepsThePage", "3p: 1-4 | 5-8 | 9-12 | 13-16 # 17-20 | 21-24 | 25-28 # 29-30" },
    LayoutCase { "DefaultRemovesABreak", "4p: 1-2 # 3-6 | 7-10 | 11-14 # 15-18 | 19-22 | 23-26 # 27-30 / none 3p: 1-4 | 5-8 | 9-12 # 13-16 | 17-20 | 21-24 # 25-28 | 29-30 / 221" },
    LayoutCase { "MakeIntoSystem", "3p: 1-2 | 3-9 | 10-13 # 14-17 | 18-21 | 22-25 # 26-29 | 30-30 / breaks: 2=2 3=1 4=1 5=1 6=1 7=1 8=1 9=2" },
    LayoutCase { "MakeIntoPage", "3p: 1-4 # 5-8 | 9-12 | 13-16 | 17-20 # 21-24 | 25-28 | 29-30" },
    LayoutCase { "SplitSystem", "3p: 1-4 | 5-6 | 7-10 # 11-14 | 15-18 | 19-22 # 23-26 | 27-30" },
    LayoutCase { "MultirestRuns", "1p: 1-4 | 5-20 | 21-30 / runs: 5-9 11-19 21-29 1230 / runs: 5-6 8-9 11-14 15-19 21-23 24-29 / runs: 5-9 11-19 21-29 / runs:true" },
    LayoutCase { "InsertKeepsObjectsInTheirBars", "32: 1=61 2=62 3=63 4=64 12=70 22=80 32=90 / breaks: 8=2 gap12=3 / 2BarRest" },
    // InsertBars reads its bar as "insert before": (1, last bar, 512) puts the new bar before the
    // last one; the bar after the last appends.
    LayoutCase { "InsertBarsReading", "31: 1=61 2=62 3=63 4=64 10=70 20=80 31=90 len30=512 len31=1024 / 32: 1=61 2=62 3=63 4=64 10=70 20=80 31=90 len32=1024" },
    LayoutCase { "AddBarsAppends", "33: 1=61 2=62 3=63 4=64 10=70 20=80 30=90 768,768 3p: 1-4 | 5-8 | 9-12 # 13-16 | 17-20 | 21-24 # 25-28 | 29-32 | 33-33" },
    LayoutCase { "DeleteRenumbers", "29: 1=61 2=62 3=63 4=64 19=80 29=90 breaks: 20=4 / 26: 1=61 16=80 26=90 breaks: 17=4 false" },
    LayoutCase { "BarlineGroups", "2: 1-2 3-3 add33=false / 0: add23=23 add12=false add44=false add21=false add11=true / 2: 1-1 2-3 first=1 / 1: 2-3 true" },
    LayoutCase { "SpecialBarlines", "SpecialBarline 3@1024 0@0 6@1024 false / 0 1 2 3 4 5 6 7 8 9 10 11 12" },
    LayoutCase { "Spacing", "5.5" },
    LayoutCase { "CopyAndPaste", "truetrue 2: 10=61@0 11=62@0 text12=2 / 1: 1=63@0 2=64@0 3=63@0 4=64@0 10=70@0 20=80@0 30=90@0 / 3: 20=61@512 21=62@512 30=61@0 / falsefalsefalse" },
    LayoutCase { "CopyAndPasteSystemPassage", "15: TimeSignature 16: SpecialBarline 25: 26: 1024 / 1: 1=61@0 2=62@0 3=63@0 4=64@0 10=70@0 15=61@0 16=62@0 20=80@0 25=61@0 26=62@0 30=90@0 / 3: / false" }),
    [] (const auto& info) { return std::string (info.param.method); });
} // namespace

namespace
{
struct HostileScript
{
    const char* name;
    const char* body;
    // Looked for anywhere in the message, so a row may give just the telling piece, such as "not
    // '-3'".
    const char* error;
    // Any other value is the bar count expected after the failure. Edits made before the failing
    // call stay in the score, so that count can differ from the fixture's 30.
    int barsAfter; // 0: the score must be exactly as before
};

void PrintTo (const HostileScript& c, std::ostream* os) { *os << c.name; }

class LayoutHostileScripts : public testing::TestWithParam<HostileScript>
{
};

TEST_P (LayoutHostileScripts, FailWithAClearErrorWithoutHarmingTheScore)
{
    ov::test::LayoutHost h;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    // Kept as text from before the script runs, so the later comparison covers all that the dump
    // shows and not just the number of bars.
    const auto before = juce::JSON::toString (h.host.dumpScore());
    auto r = h.runSnippet (GetParam().body);
    ASSERT_FALSE (r.ok());
    EXPECT_TRUE (r.message.contains (GetParam().error)) << r.message;
    auto after = h.host.dumpScore();
    if (GetParam().barsAfter == 0)
        EXPECT_EQ (juce::JSON::toString (after), before);
    else
        EXPECT_EQ (after["bars"].size(), GetParam().barsAfter);
}

// Several limits follow from the fixture's 30 bars: 30 plus 4970 makes 5000, and inserting accepts
// 31 because that means after the last bar. GrowingPastTheBudget adds 100 bars 49 times and
// reaches 4930; the fiftieth call finds room for only 70 and fails. DeleteLoop keeps removing bar
// 1 until a single bar is left.
INSTANTIATE_TEST_SUITE_P (Table, LayoutHostileScripts, testing::Values (
    HostileScript { "AMillionBars", "Sibelius.ActiveScore.AddBars(1000000);",
                    "the number of bars must be a whole number from 1 to 4970, not '1000000'", 0 },
    HostileScript { "NegativeCount", "Sibelius.ActiveScore.AddBars(-3);", "not '-3'", 0 },
    HostileScript { "TextCount", "Sibelius.ActiveScore.InsertBars('many', 2);", "not 'many'", 0 },
    HostileScript { "InsertBeforeBarZero", "Sibelius.ActiveScore.InsertBars(2, 0);",
                    "the bar to insert before must be a whole number from 1 to 31, not '0'", 0 },
    HostileScript { "ZeroLength", "Sibelius.ActiveScore.InsertBars(1, 5, 0);", "the bar length must be", 0 },
    HostileScript { "UnknownBreak", "Sibelius.ActiveScore.SystemStaff.NthBar(3).BreakType = 9;",
                    "BreakType must be a whole number from 0 to 4, not '9'", 0 },
    HostileScript { "NegativeGap", "Sibelius.ActiveScore.SystemStaff.NthBar(3).GapBefore = -1;", "GapBefore must be", 0 },
    HostileScript { "UnknownBarline", "Sibelius.ActiveScore.SystemStaff.NthBar(3).AddSpecialBarline(13);",
                    "the special barline type must be", 0 },
    HostileScript { "DeleteEveryBarThroughASystemPassage",
                    "s = Sibelius.ActiveScore;\ns.Selection.SelectSystemPassage(1, 30);\ns.Selection.Delete(false);",
                    "a score keeps at least one bar", 30 },
    HostileScript { "GrowingPastTheBudget", "s = Sibelius.ActiveScore;\nfor i = 0 to 100 {\n\ts.AddBars(100);\n}",
                    "from 1 to 70, not '100'", 4930 },
    HostileScript { "DeleteLoop", "staff = Sibelius.ActiveScore.SystemStaff;\nwhile (true) {\n\tstaff.NthBar(1).Delete();\n}",
                    "the last bar of a score cannot be deleted", 1 }),
    [] (const auto& info) { return std::string (info.param.name); });

struct HostileFile
{
    const char* name;
    // Names a top-level property of the fixture's JSON. It is replaced whole, so nested settings
    // from the file do not survive beside the new value.
    const char* field;
    const char* json;
    // Has to open the message, which starts with the path of the refused value. Indexes in that
    // path count from 0, while bars and staves count from 1.
    const char* error;
};

void PrintTo (const HostileFile& c, std::ostream* os) { *os << c.name; }

class LayoutHostileFiles : public testing::TestWithParam<HostileFile>
{
};

TEST_P (LayoutHostileFiles, AreRefusedNamingTheField)
{
    auto json = juce::JSON::parse (ov::test::LayoutHost::fixture ("layout.json"));
    json.getDynamicObject()->setProperty (GetParam().field, juce::JSON::parse (GetParam().json));
    hostsim::SimScore score;
    juce::String error;
    EXPECT_FALSE (hostsim::ScoreFile::read (json, score, error));
    EXPECT_TRUE (error.startsWith (GetParam().error)) << error;
}

// Some bounds depend on the rest of the score. A group with top 2 may end only at staff 2 or 3,
// since there are three staves, and the 31 in [[1, 31]] lies past bar 30, so it is reported as
// layout.pages[0][1]. In OverlappingGroups the second group starts at staff 2, which the first
// already holds.
INSTANTIATE_TEST_SUITE_P (Table, LayoutHostileFiles, testing::Values (
    HostileFile { "NoBarsPerSystem", "layout", "{\"barsPerSystem\": 0}", "layout.barsPerSystem: must be a whole number from 1" },
    HostileFile { "UnknownLayoutField", "layout", "{\"margins\": 3}", "layout.margins: unknown field" },
    HostileFile { "BreakOnAMissingBar", "barFormats", "[{\"bar\": 99, \"break\": 2}]",
                  "barFormats[0].bar: must be a whole number from 1 to 30" },
    HostileFile { "UnknownBreak", "barFormats", "[{\"bar\": 3, \"break\": 7}]", "barFormats[0].break: must be a whole number from 0 to 4" },
    HostileFile { "OverlappingGroups", "barlineGroups", "[{\"top\": 1, \"bottom\": 2}, {\"top\": 2, \"bottom\": 3}]",
                  "barlineGroups[1].top: groups must follow" },
    HostileFile { "GroupOverMissingStaves", "barlineGroups", "[{\"top\": 2, \"bottom\": 9}]",
                  "barlineGroups[0].bottom: must be a whole number from 2 to 3" },
    HostileFile { "PagesNotStartingAtBarOne", "layout", "{\"explicit\": true, \"pages\": [[2, 5]]}", "layout.pages[0][0]: systems start at bar 1" },
    HostileFile { "SystemsGoingBack", "layout", "{\"explicit\": true, \"pages\": [[1, 5], [4]]}", "layout.pages[1][0]: systems start" },
    HostileFile { "SystemPastTheEnd", "layout", "{\"pages\": [[1, 31]]}", "layout.pages[0][1]: systems start" },
    HostileFile { "EmptyPage", "layout", "{\"pages\": [[1], []]}", "layout.pages[1]: a page is a non-empty array" },
    HostileFile { "ExplicitWithoutPages", "layout", "{\"explicit\": true}", "layout.pages: an explicit layout needs its pages" },
    HostileFile { "UnknownBarline", "system", "[{\"bar\": 2, \"type\": \"SpecialBarline\", \"barlineType\": 13}]",
                  "system[0].barlineType: must be a whole number from 0 to 12" },
    HostileFile { "BarlineInTheMiddle", "system", "[{\"bar\": 2, \"type\": \"SpecialBarline\", \"barlineType\": 3, \"position\": 5}]",
                  "system[0].position: this barline stands at 1024" }),
    [] (const auto& info) { return std::string (info.param.name); });
} // namespace

// An explicit layout is not flowed again at four bars a system: its system starts follow their
// bars through inserts and deletions.
TEST (LayoutFile, TheFilesOwnLayoutKeepsItsSystemsWithTheirBars)
{
    auto json = juce::JSON::parse (ov::test::LayoutHost::fixture ("layout.json"));
    json.getDynamicObject()->setProperty ("layout", juce::JSON::parse ("{\"explicit\": true, \"pages\": [[1, 3], [10, 20]]}"));
    hostsim::SimScore score;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (json, score, error)) << error;
    using Pages = std::vector<std::vector<int>>;
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas into separate macro arguments.
    EXPECT_EQ (score.systemStarts(), (Pages { { 1, 3 }, { 10, 20 } }));
    // Two bars go in before bar 5, inside the system that starts at bar 3. That start stays, while
    // 10 and 20 move to 12 and 22.
    ASSERT_TRUE (score.insertBars (2, 5, 1024));
    EXPECT_EQ (score.systemStarts(), (Pages { { 1, 3 }, { 12, 22 } }));
    // Bars 1 to 3 go, and with them the whole first system. The second loses only its first bar
    // and now starts at bar 1; 12 and 22 move down to 9 and 19.
    ASSERT_TRUE (score.deleteBars (1, 3));
    EXPECT_EQ (score.systemStarts(), (Pages { { 1 }, { 9, 19 } }));
    // The dump reads back as the same layout.
    hostsim::SimScore again;
    ASSERT_TRUE (hostsim::ScoreFile::read (hostsim::ScoreFile::write (score), again, error)) << error;
    EXPECT_EQ (juce::JSON::toString (hostsim::ScoreFile::write (again)), juce::JSON::toString (hostsim::ScoreFile::write (score)));
    // Checks the score's own comparison as well, which the equal texts above do not exercise.
    EXPECT_TRUE (again.sameContent (score));
}

TEST (LayoutFile, TheDumpShowsPagesSystemsBreaksAndGroups)
{
    ov::test::LayoutHost h;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    ASSERT_TRUE (h.runSnippet ("s = Sibelius.ActiveScore.SystemStaff;\ns.NthBar(2).BreakType = EndOfPage;\ns.NthBar(3).GapBefore = 2;\n"
                               "s.NthBar(3).AddSpecialBarline(SpecialBarlineFinal);")
                     .ok());
    auto dump = h.host.dumpScore();
    // The page break after bar 2 leaves the first page with one short system. Counting by four
    // restarts at bar 3, so the next starts are 3, 7, 11, then 15, 19, 23, and 27 for the last
    // four bars.
    EXPECT_EQ (juce::JSON::toString (dump["layout"]["pages"], true), "[[1], [3, 7, 11], [15, 19, 23], [27]]");
    // Only the two bars whose format was changed are listed, and numberFrom is absent because
    // neither bar restarts the numbering.
    EXPECT_EQ (juce::JSON::toString (dump["barFormats"], true),
               "[{\"bar\": 2, \"break\": 4, \"gapBefore\": 0}, {\"bar\": 3, \"break\": 0, \"gapBefore\": 2}]");
    EXPECT_EQ (juce::JSON::toString (dump["barlineGroups"], true), "[{\"top\": 1, \"bottom\": 2}, {\"top\": 3, \"bottom\": 3}]");
    EXPECT_EQ (juce::JSON::toString (dump["system"][1], true),
               "{\"bar\": 3, \"type\": \"SpecialBarline\", \"position\": 1024, \"barlineType\": 4}");
}

TEST (LayoutFile, ABarNumberChangeRestartsThePrintedNumbersAndMovesWithItsBar)
{
    ov::test::LayoutHost h;
    auto file = h.host.dumpScore();
    // Edits a dump of the open score rather than building a file from nothing, so the rest of the
    // score stays as the fixture has it.
    file.getDynamicObject()->setProperty ("barFormats", juce::JSON::parse ("[{\"bar\": 5, \"numberFrom\": 1}]"));
    hostsim::SimScore score;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (file, score, error)) << error;
    h.host.openScore (score);
    // The loop's upper end is not included: 1 to 9 visits bars 1 to 8, hence the eight numbers in
    // each expected text.
    const auto printed = "s = Sibelius.ActiveScore.SystemStaff;\nt = '';\nfor n = 1 to 9 {\n\tt = t & s.NthBar(n).ExternalBarNumberString & ' ';\n}\n"
                         "return t;";
    EXPECT_EQ (h.runSnippet (printed).value.toString(), "1 2 3 4 1 2 3 4 ");
    // Two bars before bar 1 move the restart from bar 5 to bar 7, so the printed numbers run up to
    // 6 before they begin again.
    ASSERT_TRUE (h.runSnippet ("Sibelius.ActiveScore.InsertBars(2, 1);").ok());
    EXPECT_EQ (h.runSnippet (printed).value.toString(), "1 2 3 4 5 6 1 2 ");
    EXPECT_EQ (juce::JSON::toString (h.host.dumpScore()["barFormats"], true), "[{\"bar\": 7, \"break\": 0, \"gapBefore\": 0, \"numberFrom\": 1}]");
}

TEST (LayoutUndo, UndoingAddedBarsBringsTheLayoutBack)
{
    ov::test::LayoutHost h;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    // Read from the host instead of written out, so the final check asks only that the undo
    // restores this state.
    const auto layoutBefore = h.host.callMethod ("Layout", "Layout", {}).value.toString();
    ASSERT_TRUE (h.runSnippet ("Sibelius.ActiveScore.AddBars(6);").ok());
    EXPECT_EQ (h.host.callMethod ("Layout", "Layout", {}).value.toString(),
               "3p: 1-4 | 5-8 | 9-12 # 13-16 | 17-20 | 21-24 # 25-28 | 29-32 | 33-36");
    // A single undo has to take back all six bars; the layout query made in between must not count
    // as a step of its own.
    h.host.runCommand ("undo");
    EXPECT_EQ (h.host.callMethod ("Layout", "Layout", {}).value.toString(), layoutBefore);
}

TEST (LayoutLog, SpacingCallsAndLayoutCommandsAreLoggedInOrder)
{
    ov::test::LayoutHost h;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    ASSERT_TRUE (h.runSnippet ("s = Sibelius.ActiveScore;\ns.NthStaff(2).ResetSpaceAroundStaff(true, false, 1, 5);\n"
                               "s.Selection.SelectSystemPassage(3, 3);\nSibelius.Execute('filter_bar_numbers');\n"
                               "Sibelius.Execute('move_object_right_a_lot');\nSibelius.Execute('split_multirest');")
                     .ok());
    // Making a selection leaves no entry of its own. The spacing call is logged with its staff
    // number, 2, ahead of the arguments.
    EXPECT_EQ (h.host.commandLog().joinIntoString (" "),
               "ResetSpaceAroundStaff(2: true, false, 1, 5) filter_bar_numbers move_object_right_a_lot split_multirest");
    auto records = h.host.commandRecords();
    // Entry 1 is the filter command, the first one run after the selection, and its record carries
    // the passage selected at that moment.
    EXPECT_EQ (records[1]["selection"]["firstBar"].toString(), "3");
    EXPECT_TRUE (static_cast<bool> (records[1]["selection"]["system"]));
}

TEST (LayoutClipboard, CopyAfterAnUndoTookBarsAwayCopiesOnlyTheBarsLeft)
{
    ov::test::LayoutHost h;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    // The selection reaches to bar 32, which exists only until the undo below. It outlives the
    // snippet, and the next one copies from it.
    ASSERT_TRUE (h.runSnippet ("s = Sibelius.ActiveScore;\ns.AddBars(2);\ns.Selection.SelectPassage(29, 32, 1, 1);").ok());
    h.host.runCommand ("undo");
    auto r = h.runSnippet ("sel = Sibelius.ActiveScore.Selection;\nreturn sel.Copy(1) & sel.PasteToPosition(1, 1, 0, 1);");
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), "truetrue");
    // Only bars 29 and 30 were left to copy. Bar 29 has no notes, so bar 1 is emptied and bar 2
    // receives 90; bars 3 and 4 keep 63 and 64, which shows that nothing more was pasted.
    EXPECT_EQ (h.host.callMethod ("Layout", "StaffNotes", juce::JSON::parse ("[1]")).value.toString(),
               "1: 2=90@0 3=63@0 4=64@0 10=70@0 20=80@0 30=90@0");
}
