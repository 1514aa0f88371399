/*
 * Runs script methods and snippets against a simulated score host and compares the text they
 * return, or a dump of the score, with exact expectations. Table-driven suites cover the fixture's
 * instrument methods, hostile snippets that must leave the score as it was, and score files that
 * must be refused; single tests cover undo, the staff budget and a write-and-read round trip. Each
 * test that runs script builds its own InstrumentHost, so edits do not carry over to the next
 * test, while calls inside one test share the score and its undo history.
 */
#include "HostileScoreFile.h"
#include "InstrumentHost.h"

#include "hostsim/score/ScoreFile.h"

#include <gtest/gtest.h>

namespace
{
// The method text serves twice: as the method to call and as the test's name in the suite, so each
// row needs a different one made of letters, digits or underscores.
struct InstrumentCase
{
    const char* method;
    // Compared as one whole text, so spacing counts too, such as the two spaces before the last
    // slash of CreateInScoreOrder.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// InstrumentCase; without it a failing row is printed as raw bytes.
void PrintTo (const InstrumentCase& c, std::ostream* os) { *os << c.method; }

class InstrumentChunks : public testing::TestWithParam<InstrumentCase>
{
};

TEST_P (InstrumentChunks, FixtureMethodGivesTheExpectedScore)
{
    ov::test::InstrumentHost h;
    // Setup errors end the test here, so a fixture that did not load is reported as that and not
    // as a wrong score.
    ASSERT_TRUE (h.loadError.isEmpty()) << h.loadError;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    auto r = h.call (GetParam().method);
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), juce::String (GetParam().expected));
}

// Each row gets a score of its own, so the rows may stand in any order. LastStaffStays shows the
// lower limit: from 6 staves, five deletions answer true and leave 5, 4, 3, 2 and 1, and the sixth
// answers false with 1 still there.
INSTANTIATE_TEST_SUITE_P (Table, InstrumentChunks, testing::Values (
    InstrumentCase { "CreateInScoreOrder", "2 4 5x2 9 1 clef.alto 13 clef.bass true / 3 5 Oboe / 15: Vla. Fl. Ob. Cl. Hn. Hp. Hp. Pno. Pno. S. Vln. I Vc. Pno. Pno.  / groups 1-1 2-4 5-5 6-7 8-9 10-10 11-12 13-14 15-15" },
    InstrumentCase { "Transpositions", "InstrumentChange -1 instrument.wind.clarinet.bflat 1:-1,-2=62/36 2:-1,-2 3:-2,-3=63/37 4:-2,-3=63/37 5:-1,-2=62/36 6:-1,-2 / instrument.unpitched.drums.snare false 1 / -4,-7 true true / false" },
    InstrumentCase { "Ossias", "1 true 3-5 instrument.other.none.hidden / 3 1-2 / 2 false 3 1-8 / 5 false 2 / 4 1-8 / 10: Fl.(o) Fl. Fl.(o) Cl.(o) Cl. Cl. Pno. Pno. Vln. I Vc. / groups 2-5 7-8 9-10 / 4: true,false:12345678910 false,false:123 false,false:78 false,true:910" },
    InstrumentCase { "DeleteStaves", "7 true6 true4 3 false / 4: Cl. Pno. Vln. I Vc. / groups 1-1 2-2 3-4 / 3: true,false:1234 false,false:2 false,true:34" },
    InstrumentCase { "LastStaffStays", "true5 true4 true3 true2 true1 false1" },
    InstrumentCase { "SelectionDeletesStaves", "5: Fl. Cl. Pno. Vln. I Vc. / groups 1-2 3-3 4-5 / 5 0" },
    InstrumentCase { "PartViews", "4: true,false:123456 false,false:1 false,false:34 false,true:56 / false / true 34 false falsetrue / false 123456 truetrue / truetruefalse falsetruefalse false 5: true,false:123456 false,false:1 false,false:34 false,true:56 false,false:25 / true true 25 / false 123456" },
    InstrumentCase { "MoveInstruments", "6: Fl. Pno. Pno. Cl. Vln. I Vc. groups 1-1 2-3 4-4 5-6 23 / 6: Pno. Pno. Fl. Cl. Vln. I Vc. groups 1-2 3-3 4-4 5-6 12 / 6: Pno. Pno. Fl. Cl. Vln. I Vc. / 6: Pno. Pno. Cl. Fl. Vln. I Vc. 4: true,false:123456 false,false:4 false,false:12 false,true:56" },
    InstrumentCase { "AddStaveBelow", "7: Fl. Cl. Cl. Pno. Pno. Vln. I Vc. 2 false groups 1-2 4-5 6-7" },
    InstrumentCase { "RemoveFluteWithOssia", "5 8 5: Cl. Pno. Pno. Vln. I Vc. 3: true,false:12345 false,false:23 false,true:45" }),
    [] (const auto& info) { return std::string (info.param.method); });
} // namespace

namespace
{
// The two calls share one host and their order matters: the second undo works on what the first
// call left behind.
TEST (InstrumentUndo, AnUndoInsideACallTakesBackOnlyItsLastStaffOperation)
{
    ov::test::InstrumentHost h;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    // The call adds a bar, deletes the flute and undoes: the flute is back, the bar stays.
    auto r = h.call ("BarStaffUndo");
    ASSERT_TRUE (r.ok()) << r.message;
    // Staves and bars, read before and after the inner undo: 5 and 9 with the flute gone, then 6
    // and 9 with it back.
    EXPECT_EQ (r.value.toString(), "5 9 6 9");
    // An undo as a call of its own takes back the previous call whole: the bar goes too.
    r = h.call ("Undo");
    ASSERT_TRUE (r.ok()) << r.message;
    // The 6 staves and 8 bars the score had before the first call.
    EXPECT_EQ (r.value.toString(), "6 8");
}

// These methods make several staff operations each, yet a single undo command from outside the
// script has to take back all of them, and a single redo has to bring them all back.
TEST (InstrumentUndo, AnOutsideUndoAndRedoTakeBackAWholeCallOfStaffOperations)
{
    for (auto* method : { "Ossias", "RemoveFluteWithOssia", "MoveInstruments", "CreateInScoreOrder" })
    {
        SCOPED_TRACE (method);
        // A new host for each method keeps the edits of one out of the next one's starting dump.
        ov::test::InstrumentHost h;
        ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
        const auto before = h.contentDump();
        ASSERT_TRUE (h.call (method).ok());
        const auto after = h.contentDump();
        // Guards the checks below: a method that changed nothing would pass both of them without
        // any undo taking place.
        ASSERT_NE (after, before);
        EXPECT_TRUE (h.host.runCommand ("undo"));
        // Groups, parts and the staves' objects come back with the staves.
        EXPECT_EQ (h.contentDump(), before);
        EXPECT_TRUE (h.host.runCommand ("redo"));
        EXPECT_EQ (h.contentDump(), after);
    }
}

// If setting CurrentDynamicPart were recorded, the undo that follows would take it back and the
// view would no longer be on part 1.
TEST (InstrumentUndo, SwitchingThePartInViewIsNoUndoStep)
{
    ov::test::InstrumentHost h;
    auto r = h.runSnippet ("score = Sibelius.ActiveScore;\nscore.CurrentDynamicPart = score.DynamicParts[1];");
    ASSERT_TRUE (r.ok()) << r.message;
    r = h.call ("Undo");
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), "6 8");
    EXPECT_TRUE (h.dump().contains ("\"currentPart\": 1")) << h.dump();
}

// A row's body follows a line that sets score to the active score, so it can use that variable at
// once.
struct HostileInstrumentScript
{
    const char* name;
    const char* body;
    const char* expected; // the value returned, or the start of the error when `fails`
    // Chooses the check: false compares the returned value exactly, true looks for the expected
    // text anywhere in the error message.
    bool fails;
};

void PrintTo (const HostileInstrumentScript& c, std::ostream* os) { *os << c.name; }

class InstrumentHostile : public testing::TestWithParam<HostileInstrumentScript>
{
};

TEST_P (InstrumentHostile, GivesNullFalseOrAClearErrorAndLeavesTheScore)
{
    ov::test::InstrumentHost h;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    // Taken after setup and before the snippet, and compared at the end on both paths, so a
    // snippet that fails with an error may not leave a partial change either.
    const auto before = h.dump();
    auto r = h.runSnippet (juce::String ("score = Sibelius.ActiveScore;\n") + GetParam().body);
    if (GetParam().fails)
    {
        ASSERT_FALSE (r.ok());
        EXPECT_TRUE (r.message.contains (GetParam().expected)) << r.message;
    }
    else
    {
        ASSERT_TRUE (r.ok()) << r.message;
        EXPECT_EQ (r.value.toString(), juce::String (GetParam().expected));
    }
    EXPECT_EQ (h.dump(), before);
}

// The & operator joins the answers as text, so "falsefalsefalsefalse" is four refused calls and a
// single accepted one would break the match. Staff numbers count from 1, which is why DeleteStaff
// with 0 is out of range, and style ids are matched with their case, which is why
// 'INSTRUMENT.WIND.FLUTE' makes no stave.
INSTANTIATE_TEST_SUITE_P (Table, InstrumentHostile, testing::Values (
    HostileInstrumentScript { "UnknownStyleIds",
        "return IsObject(score.CreateInstrumentReturnStave('instrument.wind.kazoo')) & IsObject(score.CreateInstrumentAtTopReturnStave(null)) "
        "& score.CreateInstrumentAtBottom('') & IsObject(score.CreateInstrumentAtBottomReturnStave('INSTRUMENT.WIND.FLUTE'));",
        "falsefalsefalsefalse", false },
    HostileInstrumentScript { "StaffNumbersOutOfRange",
        "return utils.DeleteStaff(score, 1000000, false) & utils.DeleteStaff(score, -3, false) & utils.DeleteStaff(score, 0, false) "
        "& IsObject(score.NthStaff(99999999));",
        "falsefalsefalsefalse", false },
    HostileInstrumentScript { "OssiaBarsOutsideTheScoreOrReversed",
        "fl = score.NthStaff(1);\nreturn IsObject(fl.AddStaffAbove(true, 5, 3)) & IsObject(fl.AddStaffAbove(true, 0, 2)) "
        "& IsObject(fl.AddStaffBelow(true, 1, 99999)) & IsObject(fl.AddStaffBelow(true, -4, -1)) & IsObject(score.SystemStaff.AddStaffBelow(false));",
        "falsefalsefalsefalsefalse", false },
    HostileInstrumentScript { "InstrumentChangesOutsideABarOrOnTheSystemStaff",
        "bar = score.NthStaff(1).NthBar(1);\nreturn IsObject(bar.AddInstrumentChange(99999, 'instrument.wind.oboe')) "
        "& IsObject(bar.AddInstrumentChange(-2, 'instrument.wind.oboe')) & IsObject(bar.AddInstrumentChange(0, 'nonsense')) "
        "& IsObject(score.SystemStaff.NthBar(1).AddInstrumentChange(0, 'instrument.wind.oboe'));",
        "falsefalsefalsefalse", false },
    HostileInstrumentScript { "PartsOfNothing",
        "return IsObject(score.CreatePartFromStaff(score.SystemStaff)) & IsObject(score.CreatePartFromStaff('x')) "
        "& score.DynamicParts[1].AddStaffToPart(7) & IsObject(score.DynamicParts[99]) & IsObject(score.DynamicParts[-1]);",
        "falsefalsefalsefalsefalse", false },
    HostileInstrumentScript { "ShowingSomethingElseThanAPart", "Sibelius.ShowDynamicPart(score.NthStaff(1));",
        "Sibelius.ShowDynamicPart needs a dynamic part", true },
    HostileInstrumentScript { "ViewingSomethingElseThanAPart", "score.CurrentDynamicPart = 3;",
        "Score.CurrentDynamicPart takes a dynamic part of the same score", true },
    HostileInstrumentScript { "DeletingAStaffOfNoScore", "utils.DeleteStaff('score', 1, false);",
        "utils.DeleteStaff needs a score as its first argument", true }),
    [] (const auto& info) { return std::string (info.param.name); });

// The loop's upper bound is exclusive, so it asks for 3000 pianos. Each piano brings two staves: 6
// at the start plus 61 times 2 gives exactly 128, and later requests make nothing. With the budget
// full, a one-stave flute and a staff below the first are refused too, and the count stays at 128.
TEST (InstrumentHostile, ThousandsOfInstrumentsStopAtTheStaffBudget)
{
    ov::test::InstrumentHost h;
    auto r = h.runSnippet ("score = Sibelius.ActiveScore;\nmade = 0;\nfor i = 0 to 3000 {\n\tif (IsObject(score.CreateInstrumentReturnStave('instrument.keyboard.piano'))) {\n"
                           "\t\tmade = made + 1;\n\t}\n}\n"
                           "return made & ' ' & score.StaffCount & ' ' & score.CreateInstrumentAtBottom('instrument.wind.flute') & ' ' "
                           "& IsObject(score.NthStaff(1).AddStaffBelow(false)) & ' ' & score.StaffCount;");
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), "61 128 false false 128");
}

TEST (InstrumentScoreFile, ChangedStavesPartsAndOssiasWriteAndReadBackTheSameScore)
{
    ov::test::InstrumentHost h;
    // Both methods run on the same score, Transpositions on what Ossias left, so that one file
    // holds ossias and instrument changes together.
    for (auto* method : { "Ossias", "Transpositions" })
        ASSERT_TRUE (h.call (method).ok()) << method;
    ASSERT_TRUE (h.runSnippet ("score = Sibelius.ActiveScore;\nscore.CurrentDynamicPart = score.DynamicParts[1];\n"
                               "score.NthStaff(2).NthBar(2).AddText(0, 'solo', 'text.staff.expression');").ok());
    const auto written = h.host.dumpScore();
    hostsim::SimScore again;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (written, again, error)) << error;
    // Compares the text of a second writing with the first, so anything lost or altered in reading
    // shows up as a difference.
    EXPECT_EQ (juce::JSON::toString (hostsim::ScoreFile::write (again)), juce::JSON::toString (written));
    // The comparison above cannot notice a field the writer leaves out, as both texts would lack
    // it; these checks prove that the fields in question were in the file at all.
    for (auto* field : { "\"small\": true", "\"type\": \"InstrumentChange\"", "\"showInScore\": false", "\"currentPart\": 1" })
        EXPECT_TRUE (juce::JSON::toString (written).contains (field)) << field;
}

using ov::test::BadScore;

class InstrumentScoreFiles : public testing::TestWithParam<BadScore>
{
};

TEST_P (InstrumentScoreFiles, AreRefusedWithTheFieldAndItsPath) { ov::test::expectScoreFileRefused (GetParam()); }

// Each message opens with the path of the refused field, whose indexes count from 0, while staff
// numbers inside a part count from 1: with one staff, staff 2 in parts[0] is refused as outside 1
// to 1. The bounds in a message follow the file, so one part makes currentPart range from 0 to 1.
INSTANTIATE_TEST_SUITE_P (Table, InstrumentScoreFiles, testing::Values (
    BadScore { R"({"bars": [1024], "staves": [{"objects": [{"bar": 1, "type": "InstrumentChange", "styleId": "instrument.wind.kazoo"}]}]})",
                         "staves[0].objects[0].styleId: unknown instrument type 'instrument.wind.kazoo'" },
    BadScore { R"({"bars": [1024], "system": [{"bar": 1, "type": "InstrumentChange", "styleId": "instrument.wind.oboe"}]})",
                         "system[0].type: instrument changes belong on a staff" },
    BadScore { R"({"bars": [1024], "staves": [{}], "parts": [{"name": "A", "staves": [2]}]})",
                         "parts[0].staves: must hold whole numbers from 1 to 1" },
    BadScore { R"({"bars": [1024], "staves": [{}], "parts": [{"name": "A", "staves": []}]})",
                         "parts[0].staves: a part holds at least one staff" },
    BadScore { R"({"bars": [1024], "staves": [{}], "parts": [{"name": "A", "staves": [1]}], "currentPart": 2})",
                         "currentPart: must be a whole number from 0 to 1" },
    BadScore { R"({"bars": [1024], "staves": [{"small": 1}]})", "staves[0].small: must be" }));
} // namespace
