// The bar, barline and selection commands: the kit's checks and descriptions against a context the
// stand-in built, and each command's effect on the stand-in's score, sent by the kit over the socket.
#include "JsonShape.h"
#include "NvkCommandFixture.h"

#include "products/nvk/ActionExecuteCommands.h"
#include "products/nvk/ActionGetScoreContext.h"
#include "products/nvk/ActionUndo.h"
#include "products/nvk/commands/GuardRails.h"
#include "products/nvk/commands/SelectionCommands.h"

namespace
{
using namespace nvk::test;

/** A score of plain bars with one note in each of the given bars of the first staff, pitch 60 + bar. */
juce::var scoreWithNotes (int barCount, std::initializer_list<int> bars, const juce::StringArray& staves = { "Flute" })
{
    // The array inside the var is shared, not copied, so adding through getArray() changes the
    // score that is returned. The first staff must therefore already have an "objects" array.
    auto score = plainScore (barCount, staves);
    // The pitch records the bar a note started in: bar 3 gets pitch 63. After bars have moved or
    // been copied, "3:61" thus reads as the note of the former bar 1, now in bar 3.
    for (auto bar : bars)
        score["staves"][0]["objects"].getArray()->add (json ("{'bar': " + juce::String (bar) + ", 'type': 'NoteRest', 'position': 0, "
                                                             "'duration': 256, 'notes': [{'pitch': " + juce::String (60 + bar) + "}]}"));
    return score;
}

juce::var groupedScore (int staffCount, const juce::String& groupsJson)
{
    // Staves past the end of fourWinds are named after their own number, so a score of six has
    // "Horn 5" and "Horn 6" at the bottom and each name stays unique.
    juce::StringArray names;
    for (int i = 0; i < staffCount; ++i)
        names.add (i < fourWinds.size() ? fourWinds[i] : "Horn " + juce::String (i + 1));
    auto score = plainScore (10, names);
    score.getDynamicObject()->setProperty ("barlineGroups", json (groupsJson));
    return score;
}
} // namespace

// Nothing is sent to the score here: each row pairs a batch with the description shown for it, or
// with the error that names the command by its place in the batch, counted from 1.
TEST_F (NvkCommands, BarCommandsAreCheckedAndDescribed)
{
    open (plainScore (10, fourWinds));
    // Several rows sit on either side of a limit. Deleting bars 1-9 of ten passes and 1-10 does
    // not, as one bar must remain. Pasting four bars at bar 7 fills 7-10, while bar 8 would need a
    // bar 11. Reversed ranges and staff lists are put in order, so 8 to 5 reads as 5-8. Zero
    // differs by command: afterBar 0 means the start for insertBars, but destBar 0 means the end
    // for copyBars.
    checkTable ({
        { "[{'type': 'deleteBars', 'barNumbering': 'internal', 'fromBar': 1, 'toBar': 9}]", "Delete bars 1-9" },
        { "[{'type': 'deleteBars', 'barNumbering': 'internal', 'fromBar': 1, 'toBar': 10}]",
          "Command 1 (deleteBars): cannot delete every bar of the score" },
        { "[{'type': 'deleteBars', 'barNumbering': 'internal', 'fromBar': 8, 'toBar': 5}]", "Delete bars 5-8" },
        { "[{'type': 'deleteBars', 'fromBar': 3, 'toBar': null}]", "Delete bar 3" },
        { "[{'type': 'deleteBars', 'toBar': 3}]", "Command 1 (deleteBars): missing fromBar" },
        { "[{'type': 'insertBars', 'count': 4, 'afterBar': 8}]", "Insert 4 bar(s) after bar 8" },
        { "[{'type': 'insertBars', 'count': 2, 'afterBar': 0}]", "Insert 2 bar(s) at the start" },
        { "[{'type': 'insertBars', 'count': 3, 'afterBar': null}]", "Insert 3 bar(s) after bar 10" },
        { "[{'type': 'insertBars', 'count': 0, 'afterBar': null}]", "Command 1 (insertBars): invalid number of bars: 0" },
        { "[{'type': 'insertBars', 'count': 501, 'afterBar': null}]", "Command 1 (insertBars): invalid number of bars: 501" },
        { "[{'type': 'insertBars', 'barNumbering': 'internal', 'count': 1, 'afterBar': 11}]",
          "Command 1 (insertBars): internal bar 11 is out of range (the score has 10 bars)" },
        { "[{'type': 'copyBars', 'staffNums': [], 'fromBar': 1, 'toBar': 4, 'destBar': 5, 'destStaffNum': null, 'insertFirst': true}]",
          "Copy bars 1-4 (all staves) to bar 5, inserting new bars" },
        { "[{'type': 'copyBars', 'staffNums': [2, 4], 'fromBar': 1, 'toBar': 4, 'destBar': 5, 'insertFirst': true}]",
          "Command 1 (copyBars): source staves must be adjacent; use one copyBars per group of adjacent staves" },
        { "[{'type': 'copyBars', 'staffNums': [4, 3], 'fromBar': 3, 'toBar': null, 'destBar': 7, 'insertFirst': false}]",
          "Copy bar 3 of Clarinet, Bassoon to bar 7" },
        { "[{'type': 'copyBars', 'staffNums': [1], 'fromBar': 3, 'destBar': 7, 'destStaffNum': 2, 'insertFirst': false}]",
          "Copy bar 3 of Flute to bar 7 on Oboe" },
        { "[{'type': 'copyBars', 'staffNums': [], 'fromBar': 3, 'destBar': 7, 'destStaffNum': 2, 'insertFirst': false}]",
          "Command 1 (copyBars): destStaffNum needs staffNums (copying all staves keeps them in place)" },
        { "[{'type': 'copyBars', 'staffNums': [3, 4], 'fromBar': 3, 'destBar': 7, 'destStaffNum': 4, 'insertFirst': false}]",
          "Command 1 (copyBars): not enough staves below destination staff 4" },
        { "[{'type': 'copyBars', 'staffNums': [], 'fromBar': 1, 'toBar': 4, 'destBar': 1, 'insertFirst': true}]",
          "Copy bars 1-4 (all staves) to bar 1, inserting new bars" },
        { "[{'type': 'copyBars', 'staffNums': [], 'fromBar': 1, 'toBar': 4, 'destBar': 2, 'insertFirst': true}]",
          "Command 1 (copyBars): destBar cannot be inside the copied bars when insertFirst is true" },
        { "[{'type': 'copyBars', 'staffNums': [], 'fromBar': 1, 'toBar': 4, 'destBar': 8, 'insertFirst': false}]",
          "Command 1 (copyBars): not enough bars after destBar to paste 4 bar(s); set insertFirst true" },
        { "[{'type': 'copyBars', 'staffNums': [], 'fromBar': 1, 'toBar': 4, 'destBar': 7, 'insertFirst': false}]",
          "Copy bars 1-4 (all staves) to bar 7" },
        { "[{'type': 'copyBars', 'staffNums': [], 'fromBar': 1, 'toBar': 4, 'destBar': null, 'insertFirst': false}]",
          "Command 1 (copyBars): destBar null (after the last bar) needs insertFirst true" },
        { "[{'type': 'copyBars', 'staffNums': [], 'fromBar': 1, 'toBar': 4, 'destBar': 0, 'insertFirst': true}]",
          "Copy bars 1-4 (all staves) to the end of the score, inserting new bars" },
        { "[{'type': 'setBreak', 'bar': 8, 'kind': 'system'}]", "Add a system break after bar 8" },
        { "[{'type': 'setBreak', 'bar': 8, 'kind': 'page'}]", "Add a page break after bar 8" },
        { "[{'type': 'setBreak', 'bar': 8, 'kind': 'none'}]", "Remove the break after bar 8" },
        { "[{'type': 'setBreak', 'barNumbering': 'internal', 'bar': 11, 'kind': 'none'}]",
          "Command 1 (setBreak): internal bar 11 is out of range (the score has 10 bars)" },
        // A kind the host has no break for was described as "Add a sideways break" and sent on.
        { "[{'type': 'setBreak', 'bar': 8, 'kind': 'sideways'}]", "Command 1 (setBreak): unknown kind \"sideways\"" },
        { "[{'type': 'setBreak', 'bar': 8}]", "Command 1 (setBreak): unknown kind \"\"" },
        // A true is no bar: it was read as bar 1.
        { "[{'type': 'setBreak', 'bar': true, 'kind': 'page'}]", "Command 1 (setBreak): missing bar" },
        // A list is neither a text nor a switch: it was written as the text "[Array]", or read as true.
        { "[{'type': 'setScoreInfo', 'title': ['Song'], 'subtitle': null, 'composer': null, 'lyricist': null, 'dedication': null, "
          "'showOnScore': true}]",
          "Command 1 (setScoreInfo): title must be a text" },
        { "[{'type': 'setMultirests', 'show': [false]}]", "Command 1 (setMultirests): show must be true or false" },
        { "[{'type': 'fitBars', 'fromBar': 9, 'toBar': 10, 'unit': 'page'}]", "Fit bars 9-10 on one page" },
        { "[{'type': 'fitBars', 'fromBar': 9, 'toBar': 10, 'unit': 'line'}]", "Fit bars 9-10 on one system" },
    });
}

// Bar 1 is printed as 101, so printed numbers are the internal ones plus 100 and the last of the
// 32 bars is 132. A null afterBar has to find that bar under both numberings, and descriptions
// give the printed number either way. Printed bar 5 is refused, although an internal bar 5 exists.
TEST_F (NvkCommands, InsertBarsAtTheEndUsesTheLastBarUnderEitherNumbering)
{
    auto score = plainScore (32);
    score.getDynamicObject()->setProperty ("barFormats", json ("[{'bar': 1, 'numberFrom': 101}]"));
    open (score);
    checkTable ({
        { "[{'type': 'insertBars', 'count': 2, 'afterBar': null}]", "Insert 2 bar(s) after bar 132" },
        { "[{'type': 'insertBars', 'barNumbering': 'internal', 'count': 2, 'afterBar': null}]", "Insert 2 bar(s) after bar 132" },
        { "[{'type': 'insertBars', 'count': 2, 'afterBar': 105}]", "Insert 2 bar(s) after bar 105" },
        { "[{'type': 'insertBars', 'count': 2, 'afterBar': 5}]",
          "Command 1 (insertBars): printed bar 5 does not exist in the score (see printedBarRuns)" },
    });
    EXPECT_EQ (runOne ("{'type': 'insertBars', 'count': 2, 'afterBar': null}"), "Inserted 2 bar(s) after bar 132.");
    // The two new bars bring the 32 to 34, which shows that the host acted on the command as well
    // as reporting it.
    EXPECT_EQ (dump()["bars"].size(), 34);
}

// Two bars inserted at the start move the notes of bars 1 and 10 to 3 and 12. Deleting 1-11 of the
// twelve bars then leaves one, and the note still in it has pitch 70, so it is the former bar 10
// that survived and not some other bar.
TEST_F (NvkCommands, DeletingAndInsertingBarsMovesTheMusic)
{
    open (scoreWithNotes (10, { 1, 10 }));
    EXPECT_EQ (runOne ("{'type': 'insertBars', 'count': 2, 'afterBar': 0}"), "Inserted 2 bar(s) at the start.");
    EXPECT_EQ (notesOn (1), "3:61 12:70");
    EXPECT_EQ (runOne ("{'type': 'deleteBars', 'barNumbering': 'internal', 'fromBar': 1, 'toBar': 11}"), "Deleted bars 1-11.");
    EXPECT_EQ (dump()["bars"].size(), 1);
    EXPECT_EQ (notesOn (1), "1:70");
}

// New bars are made first and then filled, so nothing is overwritten and ten bars become fourteen.
// Copying to bar 1 pushes the source to 5-8 and copying to bar 5 leaves it at 1-4, yet both give
// the same notes, since the copy equals its source. A null destBar puts the copy after bar 10, at
// 11-14.
TEST_F (NvkCommands, CopyBarsWithRoomMadeBeforeAfterAndAtTheEnd)
{
    const struct
    {
        const char* destBar;
        const char* summary;
        const char* notes;
    } cases[] = {
        { "1", "Copied bars 1-4 to bar 1.", "1:61 2:62 3:63 4:64 5:61 6:62 7:63 8:64" },
        { "5", "Copied bars 1-4 to bar 5.", "1:61 2:62 3:63 4:64 5:61 6:62 7:63 8:64" },
        { "null", "Copied bars 1-4 to bar 11.", "1:61 2:62 3:63 4:64 11:61 12:62 13:63 14:64" },
    };
    for (auto& c : cases)
    {
        // Each case needs a fresh score, as the bars added by one case would shift the bar numbers
        // and the count expected by the next.
        open (scoreWithNotes (10, { 1, 2, 3, 4 }));
        EXPECT_EQ (runOne ("{'type': 'copyBars', 'barNumbering': 'internal', 'staffNums': [], 'fromBar': 1, 'toBar': 4, 'destBar': "
                           + juce::String (c.destBar) + ", 'destStaffNum': null, 'insertFirst': true}"),
                   c.summary);
        EXPECT_EQ (dump()["bars"].size(), 14) << c.destBar;
        EXPECT_EQ (notesOn (1), c.notes) << c.destBar;
        EXPECT_FALSE ((bool) dump()["selection"].hasProperty ("firstBar")) << "the selection is cleared";
    }
}

// With insertFirst false the bar count stays at ten and the copy lands in an existing bar. The
// source keeps its note, and pitch 63 in bar 7 of staff 2 shows where that note came from. The
// host's summary writes a single bar as "3-3", unlike the description shown beforehand, which says
// "bar 3".
TEST_F (NvkCommands, CopyingOneStaffOverwritesTheDestinationStaffOnly)
{
    open (scoreWithNotes (10, { 3 }, { "Flute", "Oboe" }));
    EXPECT_EQ (runOne ("{'type': 'copyBars', 'barNumbering': 'internal', 'staffNums': [1], 'fromBar': 3, 'toBar': null, 'destBar': 7, "
                       "'destStaffNum': 2, 'insertFirst': false}"),
               "Copied bars 3-3 to bar 7.");
    EXPECT_EQ (notesOn (1), "3:63");
    EXPECT_EQ (notesOn (2), "7:63");
    EXPECT_EQ (dump()["bars"].size(), 10);
}

TEST_F (NvkCommands, BreaksAndFittingSetTheBarsBreaks)
{
    open (plainScore (12));
    // A bar without an entry in barFormats counts as having no break, so the result is 0 both for
    // a missing entry and for an entry whose break is 0. The score is dumped anew on each call,
    // because an earlier dump would not show the latest command.
    const auto breakAfter = [this] (int bar)
    {
        const auto score = dump();
        for (auto& f : ov::test::elementsOf (score["barFormats"]))
            if ((int) f["bar"] == bar)
                return (int) f["break"];
        return 0;
    };
    const std::tuple<const char*, const char*, int> kinds[] = {
        { "page", "Added a page break after bar 8.", 4 },
        { "system", "Added a system break after bar 8.", 2 },
        { "none", "Removed the break after bar 8.", 0 },
    };
    // The three kinds run on one score in this order: "system" has to replace the page break set
    // before it, and "none" has a real break to remove. Starting with "none" would prove nothing,
    // as the bar would have no break yet.
    for (auto [kind, summary, breakType] : kinds)
    {
        EXPECT_EQ (runOne ("{'type': 'setBreak', 'bar': 8, 'kind': '" + juce::String (kind) + "'}"), summary);
        EXPECT_EQ (breakAfter (8), breakType) << kind;
    }
    // Fitting is done by a host command on a selection, so the command's name is built from the
    // unit, and a fresh score keeps the breaks of the previous unit out of the checks.
    for (auto unit : { "page", "system" })
    {
        open (plainScore (12));
        EXPECT_EQ (runOne ("{'type': 'fitBars', 'fromBar': 3, 'toBar': 6, 'unit': '" + juce::String (unit) + "'}"),
                   "Fitted bars 3-6 on one " + juce::String (unit) + ".");
        const auto records = host.commandRecords();
        // The last record is the command just run. It keeps the selection the command ran on,
        // which has to be read from there, because the selection is cleared once the bars are
        // fitted.
        const auto last = ov::test::elementAt (records, records.size() - 1);
        EXPECT_EQ (last["command"].toString(), "make_into_" + juce::String (unit));
        EXPECT_EQ (juce::JSON::toString (last["selection"]["firstBar"]) + "-" + juce::JSON::toString (last["selection"]["lastBar"]), "3-6");
        // To hold bars 3-6 together there must be a break before bar 3, which is stored on bar 2,
        // and another after bar 6. The kind of break is left open; only its presence is checked.
        EXPECT_NE (breakAfter (2), 0) << unit;
        EXPECT_NE (breakAfter (6), 0) << unit;
        EXPECT_FALSE ((bool) dump()["selection"].hasProperty ("firstBar")) << "the selection is cleared";
    }
}

TEST_F (NvkCommands, SpecialBarlinesAreCheckedDescribedAndAdded)
{
    open (plainScore (10));
    // A start repeat belongs to the start of its bar and the other types listed here to the end.
    // An empty type falls back to a double barline, whereas an unknown one is refused; the match
    // is case-sensitive, so "Final" is not "final".
    checkTable ({
        { "[{'type': 'addSpecialBarline', 'bar': 3, 'barlineType': 'startRepeat'}]", "Add a start repeat barline at the start of bar 3" },
        { "[{'type': 'addSpecialBarline', 'bar': 4, 'barlineType': 'endRepeat'}]", "Add a end repeat barline at the end of bar 4" },
        { "[{'type': 'addSpecialBarline', 'bar': 10, 'barlineType': 'final'}]", "Add a final barline at the end of bar 10" },
        { "[{'type': 'addSpecialBarline', 'bar': 2, 'barlineType': 'betweenStaves'}]", "Add a between-staves barline at the end of bar 2" },
        { "[{'type': 'addSpecialBarline', 'bar': 2, 'barlineType': ''}]", "Add a double barline at the end of bar 2" },
        { "[{'type': 'addSpecialBarline', 'bar': 2, 'barlineType': 'Final'}]",
          "Command 1 (addSpecialBarline): unknown barline type \"Final\"" },
        { "[{'type': 'addSpecialBarline', 'barNumbering': 'internal', 'bar': 0, 'barlineType': 'final'}]",
          "Command 1 (addSpecialBarline): internal bar 0 is out of range (the score has 10 bars)" },
    });
    EXPECT_EQ (runOne ("{'type': 'addSpecialBarline', 'bar': 10, 'barlineType': 'final'}"), "Added final barline at bar 10.");
    EXPECT_EQ (runOne ("{'type': 'addSpecialBarline', 'bar': 3, 'barlineType': 'startRepeat'}"), "Added startRepeat barline at bar 3.");
    juce::StringArray barlines;
    const auto score = dump();
    // The list of system objects can hold more than barlines, so other types are skipped. Each
    // entry reads bar:type@position, and the position shows which end of the bar was used: the
    // start repeat of bar 3 is at 0 and the final barline of bar 10 at 1024.
    for (auto& o : ov::test::elementsOf (score["system"]))
        if (o["type"] == "SpecialBarline")
            barlines.add (o["bar"].toString() + ":" + o["barlineType"].toString() + "@" + o["position"].toString());
    // The entries are sorted as text, not by bar number, which is why bar 10 comes before bar 3 in
    // the expected string.
    barlines.sort (false);
    EXPECT_EQ (barlines.joinIntoString (" "), "10:4@1024 3:0@0");
}

TEST_F (NvkCommands, BarlineGroupsAreCutRejoinedAndRefused)
{
    open (groupedScore (4, "[{'top': 1, 'bottom': 4}]"));
    // Asking for what is already there is an error and not a silent success, so the user can be
    // told that nothing changes. Staff numbers given in reverse are put in order, and a single
    // staff can be separated but not joined.
    checkTable ({
        { "[{'type': 'setBarlineGroup', 'fromStaffNum': 2, 'toStaffNum': 3, 'joined': true}]",
          "Join the barlines from Oboe through Clarinet" },
        { "[{'type': 'setBarlineGroup', 'fromStaffNum': 3, 'toStaffNum': 2, 'joined': false}]",
          "Give each staff from Oboe to Clarinet its own barline" },
        { "[{'type': 'setBarlineGroup', 'fromStaffNum': 4, 'toStaffNum': 4, 'joined': false}]", "Give Bassoon its own barline" },
        { "[{'type': 'setBarlineGroup', 'fromStaffNum': 1, 'toStaffNum': 4, 'joined': true}]",
          "Command 1 (setBarlineGroup): the barlines of Flute to Bassoon already run through as one group; tell the user nothing changes" },
        { "[{'type': 'setBarlineGroup', 'fromStaffNum': 3, 'toStaffNum': 3, 'joined': true}]",
          "Command 1 (setBarlineGroup): joining barlines needs at least two staves" },
        { "[{'type': 'setBarlineGroup', 'fromStaffNum': 3, 'toStaffNum': 5, 'joined': true}]",
          "Command 1 (setBarlineGroup): staff 5 does not exist" },
    });

    // These steps build on each other. Joining 2-3 cuts the group 1-4 into 1, 2-3 and 4;
    // separating 2-3 then leaves four single staves, and only because of that is the last request,
    // for staff 4 alone, refused as changing nothing.
    EXPECT_EQ (runOne ("{'type': 'setBarlineGroup', 'fromStaffNum': 2, 'toStaffNum': 3, 'joined': true}"),
               "Joined the barlines of Oboe to Clarinet.");
    EXPECT_EQ (groups(), "1-1 2-3 4-4");
    EXPECT_EQ (runOne ("{'type': 'setBarlineGroup', 'fromStaffNum': 2, 'toStaffNum': 3, 'joined': false}"),
               "Separated the barlines of Oboe to Clarinet.");
    EXPECT_EQ (groups(), "1-1 2-2 3-3 4-4");
    EXPECT_EQ (outcome ("[{'type': 'setBarlineGroup', 'fromStaffNum': 4, 'toStaffNum': 4, 'joined': false}]"),
               "Command 1 (setBarlineGroup): every staff of Bassoon already has its own barline; tell the user nothing changes");
}

// The groups go straight to the host in the form it works with, without the kit's checks. In the
// first case 1-2 and 2-3 both claim staff 2, so the host fails partway through the list and must
// put the old group 1-4 back. In the second, staff 5 does not exist in a score of four.
TEST_F (NvkCommands, AGroupTheHostRefusesLeavesTheOldGroups)
{
    open (groupedScore (4, "[{'top': 1, 'bottom': 4}]"));
    const std::pair<const char*, const char*> cases[] = {
        { "[{'fromStaffNum': 1, 'toStaffNum': 2}, {'fromStaffNum': 2, 'toStaffNum': 3}, {'fromStaffNum': 4, 'toStaffNum': 4}]",
          "Sibelius could not join the barlines of staves 2-3. The barlines are as they were." },
        { "[{'fromStaffNum': 1, 'toStaffNum': 5}]", "Staves 1-5 do not exist." },
    };
    for (auto [groupList, error] : cases)
    {
        const auto results = execute (json ("[{'type': 'setBarlineGroup', 'joined': true, 'name': 'Oboe', 'groups': " + juce::String (groupList) + "}]"));
        // The whole result is compared as text, so the order of its properties matters as well as
        // their values, and a failed command has to carry an empty summary.
        EXPECT_EQ (juce::JSON::toString (ov::test::elementAt (results["results"], 0), true),
                   juce::JSON::toString (json ("{'type': 'setBarlineGroup', 'success': false, 'error': '" + juce::String (error)
                                               + "', 'summary': ''}"), true));
        EXPECT_EQ (groups(), "1-4");
    }
}

TEST_F (NvkCommands, ANewStaffJoinsItsNeighboursGroupOnlyWhenItBorders)
{
    const auto caller = ov::test::makeUniqueTempFolder ("nvk-caller");
    // A failed ASSERT returns from the test at once, so the guard is what removes the temporary
    // folder on that path.
    const juce::ScopeGuard removeCaller { [&caller] { caller.deleteRecursively(); } };
    // The host method is reached through a small plug-in written for this test, whose join method
    // passes both staff numbers on with the active score and hands back the answer.
    ASSERT_TRUE (caller.getChildFile ("NvkJoinCaller.plg").replaceWithText ("{\n\tjoin \"(newStaffNum, neighbourNum) {\n"
                                                                            "return OV_Nuvik.barlines_joinNewStaff(Sibelius.ActiveScore, "
                                                                            "newStaffNum, neighbourNum);\n}\"\n}\n"));
    // Loading answers with a list of messages. Comparing the joined text with an empty string,
    // instead of testing for emptiness, makes a failure print what went wrong.
    EXPECT_EQ (host.loadPluginFolder (caller).joinIntoString ("\n"), juce::String());
    const struct
    {
        // The groups start as 1-2, 3-4, 5 and 6. Staff 5 touches the group of staff 4 and extends
        // it to 3-5. Staff 6 does not, since staff 5 lies between, so nothing changes. Staff 4 is
        // already in the group of staff 3, which counts as joined.
        int newStaff, neighbour;
        bool joined;
        const char* groupsAfter;
    } cases[] = {
        { 5, 4, true, "1-2 3-5 6-6" },
        { 6, 4, false, "1-2 3-4 5-5 6-6" },
        { 4, 3, true, "1-2 3-4 5-5 6-6" },
        // Staff 2 belongs to the group 1-2, so the host refuses 2-4; the group 3-4 stays.
        { 2, 3, false, "1-2 3-4 5-5 6-6" },
    };
    for (auto& c : cases)
    {
        // The groups are set up again for each case, because a successful join would change the
        // starting point of the next one.
        open (groupedScore (6, "[{'top': 1, 'bottom': 2}, {'top': 3, 'bottom': 4}, {'top': 5, 'bottom': 5}, {'top': 6, 'bottom': 6}]"));
        const auto r = host.callMethod ("NvkJoinCaller", "join", json ("[" + juce::String (c.newStaff) + ", " + juce::String (c.neighbour) + "]"));
        ASSERT_TRUE (r.ok()) << r.message;
        EXPECT_EQ ((bool) r.value, c.joined) << c.newStaff;
        EXPECT_EQ (groups(), c.groupsAfter) << c.newStaff;
    }
    caller.deleteRecursively();
}

TEST_F (NvkCommands, SelectionCommandsAreCheckedAndDescribed)
{
    open (plainScore (10, fourWinds));
    juce::String longText;
    // The text is made longer than the 1000 characters a note may keep. It is cut to that length
    // and the batch still passes, so a long note is shortened and not lost.
    for (int i = 0; i < 1500; ++i)
        longText << "x";
    const auto cut = nvk::validateCommandBatch (json ("[{'type': 'noteFeedback', 'text': '" + longText + "'}]"), context);
    ASSERT_TRUE (cut.ok);
    EXPECT_EQ (cut.commands[0]["text"].toString().length(), 1000);
    // A list such as 3, 2, 2 is sorted and its duplicate dropped before staves are checked for
    // being adjacent, and 1.5 is refused instead of rounded. A host command like lock_format needs
    // a selecting command earlier in the same batch. Ids must match exactly, so "Flip" fails. Note
    // text is trimmed first, so one of spaces alone counts as empty.
    checkTable ({
        { "[{'type': 'selectPassage', 'fromBar': 2, 'toBar': 3, 'system': true}]", "Select bars 2-3 (all staves)" },
        { "[{'type': 'selectPassage', 'staffNums': [], 'fromBar': 2, 'toBar': 3, 'system': false}]",
          "Command 1 (selectPassage): give staffNums or set system true" },
        { "[{'type': 'selectPassage', 'staffNums': [1, 3], 'fromBar': 2, 'system': false}]",
          "Command 1 (selectPassage): staves must be adjacent; select a system passage or run the command once per group of adjacent staves" },
        { "[{'type': 'selectPassage', 'staffNums': [3, 2, 2], 'fromBar': 3, 'toBar': 2, 'system': false}]",
          "Select bars 2-3 of Oboe, Clarinet" },
        { "[{'type': 'selectPassage', 'staffNums': [1.5], 'fromBar': 2, 'system': false}]", "Command 1 (selectPassage): staff 1.5 does not exist" },
        { "[{'type': 'selectPassage', 'staffNums': [1], 'fromBar': 2, 'toBar': null, 'system': false}]", "Select bar 2 of Flute" },
        { "[{'type': 'runSibeliusCommand', 'commandId': 'lock_format'}]",
          "Command 1 (runSibeliusCommand): \"lock_format\" needs a selection; add selectPassage or selectObjects before it" },
        { "[{'type': 'selectPassage', 'fromBar': 2, 'system': true}, {'type': 'runSibeliusCommand', 'commandId': 'lock_format'}]",
          "Select bar 2 (all staves); Run Sibelius command: Lock the layout of the selected bars" },
        { "[{'type': 'selectPassage', 'fromBar': 2, 'system': true}, {'type': 'runSibeliusCommand', 'commandId': 'Flip'}]",
          "Command 2 (runSibeliusCommand): \"Flip\" is not an allowed command" },
        { "[{'type': 'selectPassage', 'fromBar': 2, 'system': true}, {'type': 'runSibeliusCommand', 'commandId': 'undo'}]",
          "Command 2 (runSibeliusCommand): \"undo\" is not an allowed command" },
        { "[{'type': 'noteFeedback', 'text': '   '}]", "Command 1 (noteFeedback): text is empty" },
        { "[{'type': 'noteFeedback', 'text': ' Wanted a coda. '}]", "Note for improvement: Wanted a coda." },
    });
}

TEST_F (NvkCommands, AHostCommandRunsOnThePassageSelectedBeforeIt)
{
    open (plainScore (10, fourWinds));
    // Commands of a batch run in order on the same score, so the selection made by the first is
    // what the second works on.
    const auto results = run ("[{'type': 'selectPassage', 'barNumbering': 'internal', 'staffNums': [2, 3], 'fromBar': 4, 'toBar': 5, "
                              "'system': false}, {'type': 'runSibeliusCommand', 'commandId': 'flip'}]");
    EXPECT_EQ (results[0]["summary"].toString(), "Selected bars 4-5.");
    EXPECT_EQ (results[1]["summary"].toString(), "Ran the Sibelius command flip.");
    const auto records = host.commandRecords();
    // The record holds the selection as it was when flip ran, which proves more than the two
    // summaries: staves 2 and 3 and bars 4-5 reached the host command.
    const auto last = ov::test::elementAt (records, records.size() - 1);
    EXPECT_EQ (last["command"].toString(), "flip");
    EXPECT_EQ (juce::JSON::toString (last["selection"]["staves"], true), "[2, 3]");
    EXPECT_EQ ((int) last["selection"]["firstBar"], 4);
    EXPECT_EQ ((int) last["selection"]["lastBar"], 5);
    EXPECT_EQ (run ("[{'type': 'selectPassage', 'fromBar': 7, 'toBar': 8, 'system': true}]")[0]["summary"].toString(),
               "Selected bars 7-8 (all staves).");
    EXPECT_TRUE ((bool) dump()["selection"]["system"]);
}

// The batch is handed to the host directly, so the kit's checks do not stop the bad commands and
// the host has to refuse them itself. A refusal does not end the batch: the page break after the
// failed deleteBars is still added.
TEST_F (NvkCommands, TheHostRefusesWhatTheKitWouldRefuseAndRunsEveryCommandOfABatch)
{
    open (plainScore (10, fourWinds));
    // The length of the log is kept so that the end of the test can show that neither "undo" nor
    // the empty id reached the host as a command.
    const auto commandsBefore = host.commandLog().size();
    const auto reply = execute (json ("[{'type': 'insertBars', 'count': 1, 'afterBar': 10},"
                                      " {'type': 'deleteBars', 'fromBar': 50, 'toBar': 52},"
                                      " {'type': 'setBreak', 'bar': 2, 'kind': 'page'},"
                                      " {'type': 'runSibeliusCommand', 'commandId': 'undo'},"
                                      " {'type': 'runSibeliusCommand', 'commandId': ''},"
                                      " {'type': 'selectPassage', 'fromBar': 1, 'toBar': 2, 'topStaff': 4, 'bottomStaff': 5},"
                                      " {'type': 'noteFeedback', 'text': 'note'},"
                                      " {'type': 'delteBars'}]"));
    juce::StringArray outcomes;
    for (auto& r : ov::test::elementsOf (reply["results"]))
        outcomes.add (r["type"].toString() + ": " + ((bool) r["success"] ? r["summary"].toString() : "failed, " + r["error"].toString())
                      + (r["summary"].toString().isEmpty() == (bool) r["success"] ? " (summary and success disagree)" : ""));
    // The second line speaks of 11 bars, not 10, because each command is checked against the score
    // as the earlier ones left it. noteFeedback, which the command table flags as local, is as
    // unknown to the host as the misspelt type.
    EXPECT_EQ (outcomes.joinIntoString ("\n"), juce::StringArray ({
                                                   "insertBars: Inserted 1 bar(s) after bar 10.",
                                                   "deleteBars: failed, Bars 50-52 are out of range (score has 11 bars).",
                                                   "setBreak: Added a page break after bar 2.",
                                                   "runSibeliusCommand: failed, \"undo\" is not an allowed command.",
                                                   "runSibeliusCommand: failed, No command given.",
                                                   "selectPassage: failed, Staves 4-5 do not exist.",
                                                   "noteFeedback: failed, Unknown command type: noteFeedback",
                                                   "delteBars: failed, Unknown command type: delteBars",
                                               })
                                                   .joinIntoString ("\n"));
    EXPECT_EQ (host.commandLog().size(), commandsBefore) << "no host command ran";
    // The context in the reply is taken after the batch, so it already counts the inserted bar.
    EXPECT_EQ ((int) reply["context"]["barCount"], 11);
    EXPECT_EQ (dump()["bars"].size(), 11);
    EXPECT_TRUE ((bool) dump()["redraw"]) << "drawing is back on after the batch";
}

// Three commands of different kinds go in as one batch and a single undo request has to remove all
// of them. Both the score's content and the context in the reply are compared, so the kit goes on
// with the state from before the batch.
TEST_F (NvkCommands, UndoTakesBackTheWholeLastBatchAndAnswersTheNewContext)
{
    open (scoreWithNotes (10, { 1 }));
    nvk::ActionGetScoreContext getContext;
    const auto contextBefore = juce::JSON::toString (request (getContext));
    const auto contentBefore = scoreContent();
    run ("[{'type': 'insertBars', 'count': 2, 'afterBar': 0}, {'type': 'addSpecialBarline', 'bar': 4, 'barlineType': 'final'},"
         " {'type': 'setBreak', 'bar': 5, 'kind': 'page'}]");
    // If the batch had changed nothing, the comparison after the undo would pass without proving
    // anything, so the test stops here in that case.
    ASSERT_NE (scoreContent(), contentBefore);
    nvk::ActionUndo undo;
    const auto reply = request (undo);
    EXPECT_TRUE ((bool) reply["success"]);
    EXPECT_EQ (juce::JSON::toString (reply["context"]), contextBefore);
    EXPECT_EQ (scoreContent(), contentBefore);
}

// Undo is allowed only when the batch is the latest change still in the score. Any later edit by
// the user makes it refuse, since the host's undo would remove that edit first. If the user has
// taken the edit back, the batch is the latest change again and undo works.
TEST_F (NvkCommands, UndoTakesBackTheBatchOnlyWhileItIsTheScoresLastChange)
{
    const juce::String changed = "Nothing was undone: the score was changed after the assistant's last change, by you or another tool, so "
                                 "Sibelius's undo would take back that change instead.";
    const struct
    {
        const char* what;
        juce::StringArray userCommands;
        bool undone;
        juce::String said;
    } cases[] = {
        { "nothing after the batch", {}, true, {} },
        { "a staff the user added", { "select_all", "add_stave_below" }, false, changed },
        // A break the user made is read back: no host undo is run.
        { "a break the user made", { "select_all", "make_into_system" }, false, changed },
        { "a user edit the user took back", { "select_all", "add_stave_below", "undo" }, true, {} },
    };
    // The user's selection is no content: what they selected stays selected.
    const auto content = [this]
    {
        auto score = juce::JSON::parse (scoreContent());
        score.getDynamicObject()->removeProperty ("selection");
        return juce::JSON::toString (score);
    };
    for (const auto& c : cases)
    {
        open (scoreWithNotes (10, { 1 }));
        const auto contentBefore = content();
        run ("[{'type': 'insertBars', 'count': 2, 'afterBar': 0}]");
        // These commands are run on the host itself and not through a batch, so they count as the
        // user's own edits.
        for (auto& command : c.userCommands)
            ASSERT_TRUE (host.runCommand (command)) << command;
        // The content after the user's edits is kept because a refused undo must leave exactly
        // this, with both the batch and the edit in place. Only a successful undo goes back to
        // contentBefore.
        const auto contentAfter = content();
        nvk::ActionUndo undo;
        const auto reply = request (undo);
        EXPECT_EQ ((bool) reply["success"], c.undone) << c.what;
        EXPECT_EQ (reply["error"].toString(), c.said) << c.what;
        EXPECT_EQ (content(), c.undone ? contentBefore : contentAfter) << c.what;
        // Whether the undo worked or was refused, the reply has to carry a context that matches
        // the score as it now is.
        EXPECT_EQ ((int) reply["context"]["barCount"], dump()["bars"].size()) << c.what;
    }
}

// A batch that changes only Score Info or a break is a step of its own: Undo takes it back.
TEST_F (NvkCommands, ABatchChangingOnlyScoreInfoOrABreakIsTakenBack)
{
    for (const char* batch : { "[{'type': 'setScoreInfo', 'composer': 'Bo', 'showOnScore': false}]",
                               "[{'type': 'setScoreInfo', 'dedication': 'For Ann', 'subtitle': 'Two', 'showOnScore': false}]",
                               "[{'type': 'setBreak', 'bar': 5, 'kind': 'page'}]" })
    {
        // The trace adds the batch's text to every failure in this pass of the loop, which
        // otherwise could not be told from the other two.
        SCOPED_TRACE (batch);
        open (scoreWithNotes (10, { 1 }));
        const auto contentBefore = scoreContent();
        run (batch);
        ASSERT_NE (scoreContent(), contentBefore);
        nvk::ActionUndo undo;
        const auto reply = request (undo);
        EXPECT_TRUE ((bool) reply["success"]) << reply["error"].toString();
        EXPECT_EQ (scoreContent(), contentBefore);
    }
}

TEST_F (NvkCommands, UndoWithoutABatchOfItsOwnTakesBackNothing)
{
    open (scoreWithNotes (10, { 1 }));
    // The user's added staff is the change the host's undo would take back. It is made before the
    // batch, so an undo that trusted the batch to have left a step would remove the user's work.
    ASSERT_TRUE (host.runCommands ({ "select_all", "add_stave_below" }).isEmpty());
    run ("[{'type': 'goTo', 'bar': 2}]"); // a batch that changes nothing is no step of its own
    const auto content = scoreContent();
    nvk::ActionUndo undo;
    // The request is made twice, because a first refusal must not alter what is remembered in a
    // way that lets the second one through.
    for (int press = 0; press < 2; ++press)
    {
        const auto reply = request (undo);
        EXPECT_FALSE ((bool) reply["success"]);
        EXPECT_EQ (reply["error"].toString(), "There is nothing of the assistant's to undo.");
        EXPECT_EQ (scoreContent(), content);
    }
}

TEST_F (NvkCommands, AnAnswerThatStylesABarlineWhenTheUserAskedToJoinStavesIsRefused)
{
    open (plainScore (10, fourWinds));
    // The command is valid in itself, so the batch check has to pass. Only the check against the
    // user's own words can tell that a barline style does not join staves.
    const auto styled = nvk::validateCommandBatch (json ("[{'type': 'addSpecialBarline', 'bar': 2, 'barlineType': 'betweenStaves'}]"), context);
    ASSERT_TRUE (styled.ok) << styled.error;
    const auto request = "join the barlines of the flute and the oboe";
    // Just the opening of the message is compared, which leaves the advice after it free to
    // change.
    EXPECT_TRUE (nvk::checkRequestIntent (styled.commands, "Add a between-staves barline", request, context).startsWith (
        "addSpecialBarline betweenStaves only changes the style"));
    const auto grouped = nvk::validateCommandBatch (json ("[{'type': 'setBarlineGroup', 'fromStaffNum': 1, 'toStaffNum': 2, 'joined': true}]"), context);
    ASSERT_TRUE (grouped.ok) << grouped.error;
    // An empty string means no objection: the same request is accepted once the answer uses
    // setBarlineGroup, so the words of the request alone do not cause the refusal.
    EXPECT_EQ (nvk::checkRequestIntent (grouped.commands, "Join the barlines", request, context), juce::String());
}

// The allowed ids are kept both in the host's plug-in and in the kit. An id known only to the kit
// would be offered and then refused; one known only to the host would never be offered. The order
// is compared too, so a new id must be added at the same place in both lists.
TEST_F (NvkCommands, TheHostRunsExactlyTheHostCommandsTheKitOffers)
{
    const auto r = host.callMethod ("OV_Nuvik", "commands_allowedIds", juce::Array<juce::var>());
    ASSERT_TRUE (r.ok()) << r.message;
    juce::StringArray hostIds, kitIds;
    for (const auto& id : ov::test::elementsOf (r.value))
        hostIds.add (id.toString());
    for (const auto& command : nvk::allowedHostCommands())
        kitIds.add (command.id);
    EXPECT_EQ (hostIds.joinIntoString (" "), kitIds.joinIntoString (" "));
}
