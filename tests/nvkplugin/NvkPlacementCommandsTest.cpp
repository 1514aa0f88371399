// New instruments at a named place and instruments moved: the order the kit predicts, replaying the
// batch's earlier commands, the host's step-by-step moves, and the guard rails and batch rule
// around them.
#include "JsonShape.h"
#include "NvkInstrumentScores.h"

#include "products/nvk/commands/GuardRails.h"
#include "products/nvk/commands/InstrumentOrder.h"

namespace
{
using namespace nvk::test;

// The second argument groups staves into instruments. Entries that share a name and number, such
// as the two pianoStaff (3) below, are treated as one instrument, so each new instrument in a test
// score needs a number of its own.
const StaffSpec violin = single ("Violin", 4, "instrument.strings.violin");

/** Flute, trumpet, a two-staff piano and a violin. */
juce::var orderScore()
{
    // Every test that opens this score relies on its numbering: Flute is staff 1, Trumpet 2, Piano
    // 3-4 and Violin 5. Counted as instruments from zero they are 0, 1, 2 and 3, so from the
    // Violin on, staff numbers and instrument indexes drift apart by one more because of the
    // second piano staff.
    return instrumentScore (8, { flute, trumpet, pianoStaff (3), pianoStaff (3), violin });
}

// Gives the placement tests two ways to look at a checked batch without running it: the fields the
// validator produced, and the hint the guard rails give for them. Both use the inherited context,
// so a score must be opened first.
class NvkPlacementCommands : public NvkCommands
{
protected:
    /** The normalised fields of each command of a valid batch, as JSON texts joined by new lines. */
    juce::String normalisedBatch (const juce::String& commands) const
    {
        const auto batch = nvk::validateCommandBatch (json (commands), context);
        // Returning the error in place of the fields makes a rejected batch show its reason in the
        // failed comparison.
        if (! batch.ok)
            return batch.error;
        juce::StringArray texts;
        // The true argument prints each object on one line, so the line breaks added below
        // separate commands. The text also follows the order in which the properties were set, so
        // reordering fields in the validator breaks the expectations.
        for (auto& command : batch.commands)
            texts.add (juce::JSON::toString (command, true));
        return texts.joinIntoString ("\n");
    }

    /** The guard rails' hint for a request answered with a batch that passed its checks. */
    juce::String hint (const juce::String& request, const juce::String& commands) const
    {
        const auto batch = nvk::validateCommandBatch (json (commands), context);
        // EXPECT is used because googletest's ASSERT macros return without a value and so cannot
        // be used in a method that returns a string. After a failure the rails still run on
        // whatever commands the batch holds.
        EXPECT_TRUE (batch.ok) << batch.error;
        return nvk::checkRequestIntent (batch.commands, "", request, context);
    }
};
} // namespace

// Pins how strictly each command reads its place. addInstrument takes an unknown word such as
// "beside" as the default place, while moveInstrument rejects "left". A trailing space in a
// styleId is tolerated, but a capital letter makes it unknown.
TEST_F (NvkPlacementCommands, PlacementCommandsAreCheckedAndDescribed)
{
    // Nothing in the table is executed, so one opened score serves every row.
    open (orderScore());
    // Each row pairs a batch with either its description or its error. An add without a position,
    // or a removal, makes the order unknown, so a later above or below is refused while "bottom"
    // still passes. In the last row staff 4 moves the whole Piano up, yet staff 1 still means
    // Flute: staff numbers refer to the score before the batch, not to the order after the earlier
    // command.
    checkTable ({
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe ', 'where': 'beside', 'otherStaffNum': null}]", "Add Oboe" },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.Oboe', 'where': 'default'}]",
          "Command 1 (addInstrument): unknown instrument type \"instrument.wind.Oboe\"; call searchInstrumentTypes to find the styleId" },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'below', 'otherStaffNum': 2}]", "Add Oboe below Trumpet" },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'top'}]", "Add Oboe at the top" },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'above', 'otherStaffNum': null}]",
          "Command 1 (addInstrument): otherStaffNum is needed for above" },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'above', 'otherStaffNum': 9}]",
          "Command 1 (addInstrument): staff 9 does not exist" },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'default'}, "
          "{'type': 'addInstrument', 'styleId': 'instrument.wind.bassoon', 'where': 'above', 'otherStaffNum': 1}]",
          "Command 2 (addInstrument): an earlier command adds or removes instruments without a position, so the new order is unknown; "
          "give every new instrument a position (top, bottom, above, below), or add this one in the next request" },
        { "[{'type': 'removeInstrument', 'staffNums': [5]}, "
          "{'type': 'addInstrument', 'styleId': 'instrument.wind.bassoon', 'where': 'below', 'otherStaffNum': 1}]",
          "Command 2 (addInstrument): an earlier command adds or removes instruments without a position, so the new order is unknown; "
          "give every new instrument a position (top, bottom, above, below), or add this one in the next request" },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'default'}, "
          "{'type': 'addInstrument', 'styleId': 'instrument.wind.bassoon', 'where': 'bottom'}]",
          "Add Oboe; Add Bassoon at the bottom" },
        { "[{'type': 'moveInstrument', 'staffNum': 1, 'where': 'top', 'otherStaffNum': null}]",
          "Command 1 (moveInstrument): Flute is already at the top of the score; tell the user, nothing to change" },
        { "[{'type': 'moveInstrument', 'staffNum': 1, 'where': 'above', 'otherStaffNum': 2}]",
          "Command 1 (moveInstrument): Flute is already above Trumpet; tell the user, nothing to change" },
        { "[{'type': 'moveInstrument', 'staffNum': 3, 'where': 'below', 'otherStaffNum': 4}]",
          "Command 1 (moveInstrument): the other instrument is Piano itself" },
        { "[{'type': 'moveInstrument', 'staffNum': 3, 'where': 'left', 'otherStaffNum': 1}]",
          "Command 1 (moveInstrument): where must be above, below, top or bottom" },
        { "[{'type': 'moveInstrument', 'staffNum': 3, 'where': 'below', 'otherStaffNum': null}]",
          "Command 1 (moveInstrument): otherStaffNum is needed for below" },
        { "[{'type': 'moveInstrument', 'staffNum': 4, 'where': 'top'}, {'type': 'moveInstrument', 'staffNum': 5, 'where': 'below', "
          "'otherStaffNum': 1}]",
          "Move Piano to the top of the score; Move Violin below Flute" },
    });
}

// Two instruments placed below the same staff must end up in the order they were requested.
// Inserting each directly under the anchor would reverse them.
TEST_F (NvkPlacementCommands, NewInstrumentsBelowOneInstrumentKeepTheOrderAskedFor)
{
    open (orderScore());
    // The toIndex values count instruments from zero in the order built up so far. Oboe goes below
    // Trumpet (1) and gets 2, Clarinet goes after that Oboe and gets 3, and Bassoon above Piano
    // gets 4, because the two additions have pushed Piano from 2 to 4. The addedBelow field keeps
    // the anchor staff for the "below" commands and is absent for "above".
    EXPECT_EQ (normalisedBatch ("[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'below', 'otherStaffNum': 2}, "
                                "{'type': 'addInstrument', 'styleId': 'instrument.wind.clarinet.bflat', 'where': 'below', 'otherStaffNum': 2}, "
                                "{'type': 'addInstrument', 'styleId': 'instrument.wind.bassoon', 'where': 'above', 'otherStaffNum': 3}]"),
               "{\"type\": \"addInstrument\", \"styleId\": \"instrument.wind.oboe\", \"where\": \"below\", \"name\": \"Oboe\", "
               "\"addedBelow\": 2, \"otherName\": \"Trumpet\", \"toIndex\": 2}\n"
               "{\"type\": \"addInstrument\", \"styleId\": \"instrument.wind.clarinet.bflat\", \"where\": \"below\", \"name\": \"Clarinet in Bb\", "
               "\"addedBelow\": 2, \"otherName\": \"Trumpet\", \"toIndex\": 3}\n"
               "{\"type\": \"addInstrument\", \"styleId\": \"instrument.wind.bassoon\", \"where\": \"above\", \"name\": \"Bassoon\", "
               "\"otherName\": \"Piano\", \"toIndex\": 4}");
    // An unknown place becomes "default", and the staff number given with it is dropped. No
    // toIndex or otherName is produced, so the host is given no target position.
    EXPECT_EQ (normalisedBatch ("[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'nearby', 'otherStaffNum': 2}]"),
               "{\"type\": \"addInstrument\", \"styleId\": \"instrument.wind.oboe\", \"where\": \"default\", \"name\": \"Oboe\"}");
}

// Checks the prediction for a second move against what the host then does with it, so the
// validator's replay and the real moves must agree.
TEST_F (NvkPlacementCommands, MovesAreComputedOnTheOrderAfterTheEarlierMoves)
{
    open (orderScore());
    // Both commands use the numbers of the opened score: 5 is Violin, 1 is Flute and 4 is the
    // lower Piano staff, although the first move shifts them all.
    const auto batch = nvk::validateCommandBatch (json ("[{'type': 'moveInstrument', 'staffNum': 5, 'where': 'top'}, "
                                                        "{'type': 'moveInstrument', 'staffNum': 1, 'where': 'below', 'otherStaffNum': 4}]"),
                                                  context);
    // A failed batch must stop the test here, because the next line indexes the second command.
    ASSERT_TRUE (batch.ok) << batch.error;
    // After Violin moves to the top the order is Violin 1, Flute 2, Trumpet 3, Piano 4-5, so Flute
    // starts from staff 2 and not 1. It takes two steps down, one past Trumpet and one past the
    // whole Piano, and ends on staff 5. The indexes go from 1 to 3 because Piano counts once.
    EXPECT_EQ (juce::JSON::toString (batch.commands[1], true),
               "{\"type\": \"moveInstrument\", \"topStaff\": 2, \"bottomStaff\": 2, \"direction\": \"down\", \"steps\": 2, "
               "\"expectedTopStaff\": 5, \"fromIndex\": 1, \"toIndex\": 3, \"where\": \"below\", \"name\": \"Flute\", \"otherName\": \"Piano\"}");
    nvk::ActionExecuteCommands action;
    // Fills the action from the checked commands and has to run before action.args is sent in the
    // request.
    nvk::makeExecutePayload (action, batch.commands);
    const auto results = request (action, action.args)["results"];
    EXPECT_EQ (results[0]["summary"].toString(), "Moved Violin to the top of the score.");
    EXPECT_EQ (results[1]["summary"].toString(), "Moved Flute below Piano.");
    EXPECT_EQ (staffNamesOf (dump()), "Violin | Trumpet | Piano | Piano | Flute");
}

// Steps count instruments while expectedTopStaff counts staves, so this uses instruments of
// different heights to keep the two apart.
TEST_F (NvkPlacementCommands, AThreeStaffInstrumentMovedPastATwoStaffOneStartsAtStaffSix)
{
    open (instrumentScore (4, { flute, single ("Oboe", 2, "instrument.wind.oboe"), single ("Clarinet", 3, "instrument.wind.clarinet.bflat"),
                                single ("Organ", 4, "instrument.keyboard.organ.manuals"), single ("Organ", 4, "instrument.keyboard.organ.manuals"),
                                single ("Organ", 4, "instrument.keyboard.organ.manuals"), pianoStaff (5), pianoStaff (5) }));
    // Staff 5 is the middle staff of the Organ and staff 8 the lower staff of the Piano. Any staff
    // of an instrument stands for the whole of it.
    const auto command = normalised ("{'type': 'moveInstrument', 'staffNum': 5, 'where': 'below', 'otherStaffNum': 8}");
    // The Organ fills staves 4-6 and passes one instrument, hence one step. The two Piano staves
    // move up to 4-5, so the Organ's top staff becomes 4 + 2 = 6.
    EXPECT_EQ (command["topStaff"].toString() + "-" + command["bottomStaff"].toString() + " " + command["direction"].toString() + " "
                   + command["steps"].toString() + " -> " + command["expectedTopStaff"].toString(),
               "4-6 down 1 -> 6");
    EXPECT_EQ (runOne ("{'type': 'moveInstrument', 'staffNum': 5, 'where': 'below', 'otherStaffNum': 8}"), "Moved Organ below Piano.");
    EXPECT_EQ (staffNamesOf (dump()), "Flute | Oboe | Clarinet | Piano | Piano | Organ | Organ | Organ");
    // Staff 6 belongs to the Organ before and after the move, but its index changes from 3 to 4.
    // The 4 shows that the context already describes the new order.
    EXPECT_EQ (nvk::indexOfInstrument (nvk::instrumentOrder (context), context, 6), 4);
}

// The commands here carry the fields the validator would normally compute, such as topStaff, steps
// and toIndex, so they can ask for moves that cannot succeed, like Violin going down from the last
// staff.
TEST_F (NvkPlacementCommands, TheHostReportsMovesItCouldNotFinish)
{
    open (orderScore());
    // A move that stops short and an instrument that cannot be placed both tell the user to undo,
    // since the score may already have changed. Zero steps also counts as a failure, with its own
    // message.
    const struct
    {
        const char* command;
        const char* error;
    } failures[] = {
        { "{'type': 'moveInstrument', 'topStaff': 5, 'bottomStaff': 5, 'direction': 'down', 'steps': 1, 'expectedTopStaff': 6, "
          "'where': 'bottom', 'name': 'Violin'}",
          "Sibelius did not move Violin all the way. Undo to get the old order back." },
        { "{'type': 'moveInstrument', 'topStaff': 1, 'bottomStaff': 1, 'direction': 'up', 'steps': 2, 'expectedTopStaff': 0, 'name': 'Flute'}",
          "Sibelius did not move Flute all the way. Undo to get the old order back." },
        { "{'type': 'moveInstrument', 'topStaff': 2, 'bottomStaff': 2, 'steps': 0, 'name': 'Trumpet'}", "Trumpet is already in place." },
        { "{'type': 'moveInstrument', 'topStaff': 4, 'bottomStaff': 9, 'steps': 1}", "Staves 4-9 do not exist." },
        { "{'type': 'addInstrument', 'styleId': 'instrument.wind.kazoo', 'where': 'top', 'name': 'Kazoo'}", "Sibelius could not create Kazoo." },
        { "{'type': 'addInstrument', 'styleId': 'instrument.wind.kazoo', 'where': 'below', 'name': 'Kazoo'}", "Sibelius could not create Kazoo." },
        { "{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'below', 'name': 'Oboe', 'otherName': 'Violin', 'toIndex': 9}",
          "Added Oboe (staff 6) but Sibelius did not move it below Violin. Undo to remove it." },
    };
    for (auto& f : failures)
    {
        // Each row needs a fresh score, because a command that fails can still leave staves moved
        // or added.
        open (orderScore());
        const auto result = hostResult (f.command);
        EXPECT_FALSE ((bool) result["success"]) << f.command;
        EXPECT_EQ (result["error"].toString(), f.error) << f.command;
    }
    // This looks at the score left by the last row of the table, where Oboe was created as staff 6
    // but could not reach index 9. A row added after that one would change what is checked here.
    EXPECT_EQ (staffNamesOf (dump()), "Flute | Trumpet | Piano | Piano | Violin | Oboe") << "the unplaced instrument stays";
}

// Covers the whole path from request to score, comparing both the reported staff numbers and the
// resulting staves.
TEST_F (NvkPlacementCommands, NewInstrumentsArriveInScoreOrderOrWhereAsked)
{
    // The summaries are joined by spaces in batch order. The reported staff is the instrument's
    // top one: a Piano added at the bottom takes staves 6 and 7 and is reported as staff 6. By
    // default the Oboe lands between Flute and Trumpet, not at the end.
    const struct
    {
        const char* commands;
        const char* summaries;
        const char* staves;
    } cases[] = {
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'default'}]", "Added Oboe (staff 2).",
          "Flute | Oboe | Trumpet | Piano | Piano | Violin" },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'top'}]", "Added Oboe (staff 1).",
          "Oboe | Flute | Trumpet | Piano | Piano | Violin" },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.keyboard.piano', 'where': 'bottom'}]", "Added Piano (staff 6).",
          "Flute | Trumpet | Piano | Piano | Violin | Piano | Piano" },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'below', 'otherStaffNum': 2}, "
          "{'type': 'addInstrument', 'styleId': 'instrument.wind.clarinet.bflat', 'where': 'below', 'otherStaffNum': 2}]",
          "Added Oboe below Trumpet (staff 3). Added Clarinet in Bb below Trumpet (staff 4).",
          "Flute | Trumpet | Oboe | Clarinet in Bb | Piano | Piano | Violin" },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.strings.viola', 'where': 'above', 'otherStaffNum': 1}]",
          "Added Viola above Flute (staff 1).", "Viola | Flute | Trumpet | Piano | Piano | Violin" },
    };
    for (auto& c : cases)
    {
        // Reopening undoes the additions of the previous case, so the staff numbers in the next
        // one hold again.
        open (orderScore());
        juce::StringArray summaries;
        const auto results = run (c.commands);
        // A failed command contributes its error text, so a mismatch shows why it failed.
        for (auto& result : ov::test::elementsOf (results))
            summaries.add ((bool) result["success"] ? result["summary"].toString() : result["error"].toString());
        EXPECT_EQ (summaries.joinIntoString (" "), c.summaries) << c.commands;
        EXPECT_EQ (staffNamesOf (dump()), c.staves) << c.commands;
    }
}

// The rails compare the wording of the request with commands that are valid in themselves. The
// rows mostly come in pairs, so the same command draws a hint for one wording and passes for
// another.
TEST_F (NvkPlacementCommands, GuardRailsCatchStavesAskedAsInstrumentsAndUnaskedPlaces)
{
    open (orderScore());
    // An empty hint means the rails have no objection. removeInstrument on staff 4 would delete
    // both Piano staves, so it is questioned when the request speaks of the lower staff but
    // accepted when it names the piano instrument.
    const struct
    {
        const char* request;
        const char* commands;
        const char* hint;
    } cases[] = {
        { "add a new staff with an oboe below the trumpet", "[{'type': 'addStaff', 'staffNum': 2, 'where': 'below'}]",
          "the request names a new instrument (oboe); use searchInstrumentTypes and addInstrument with where above/below and "
          "otherStaffNum, not addStaff (which gives Trumpet an extra staff)" },
        { "add a staff to the piano", "[{'type': 'addStaff', 'staffNum': 4, 'where': 'below'}]", "" },
        { "add a trumpet", "[{'type': 'addInstrument', 'styleId': 'instrument.brass.trumpet.bflat', 'where': 'above', 'otherStaffNum': 3}]",
          "the user did not ask to place the new instrument above or below another one; use addInstrument with where: \"default\" and "
          "otherStaffNum: null so Sibelius inserts it in traditional score order (do not move it)" },
        { "add a trumpet above the piano",
          "[{'type': 'addInstrument', 'styleId': 'instrument.brass.trumpet.bflat', 'where': 'above', 'otherStaffNum': 3}]", "" },
        { "add a trumpet", "[{'type': 'addInstrument', 'styleId': 'instrument.brass.trumpet.bflat', 'where': 'top'}]",
          "the user did not ask for the top or bottom of the score; use addInstrument with where: \"default\" and otherStaffNum: null "
          "unless they explicitly request top or bottom" },
        { "add a trumpet at the top", "[{'type': 'addInstrument', 'styleId': 'instrument.brass.trumpet.bflat', 'where': 'top'}]", "" },
        { "remove the lower piano staff", "[{'type': 'removeInstrument', 'staffNums': [4]}]",
          "removeInstrument deletes the whole Piano (2 staves), but the request is about one staff or ossia. Use removeStaff on that "
          "staff, or ask the user which staff they mean." },
        { "remove the piano instrument", "[{'type': 'removeInstrument', 'staffNums': [4]}]", "" },
        { "remove the flute staff", "[{'type': 'removeStaff', 'staffNum': 1}]", "" },
    };
    // The hints are compared in full, so a change to their wording in the guard rails has to be
    // made in this table too.
    for (auto& c : cases)
        EXPECT_EQ (hint (c.request, c.commands), juce::String (c.hint)) << c.request;
}

// A move may be combined with further moves, noteFeedback and goTo, but not with edits such as
// renameInstrument or addText, whose staff numbers the move would make stale.
TEST_F (NvkPlacementCommands, MovesShareABatchOnlyWithOtherMovesAndKitCommands)
{
    open (orderScore());
    // With several unsuitable commands the error names the first: renameInstrument, not the
    // deleteBars after it. The last row shows that the rule also holds when the move comes second.
    // Where two moves are allowed, staff 2 still means Trumpet, although moving Flute to the
    // bottom makes Trumpet staff 1.
    checkTable ({
        { "[{'type': 'moveInstrument', 'staffNum': 1, 'where': 'bottom'}, {'type': 'noteFeedback', 'text': 'Order asked twice.'}]",
          "Move Flute to the bottom of the score; Note for improvement: Order asked twice." },
        { "[{'type': 'moveInstrument', 'staffNum': 1, 'where': 'bottom'}, {'type': 'moveInstrument', 'staffNum': 2, 'where': 'bottom'}]",
          "Move Flute to the bottom of the score; Move Trumpet to the bottom of the score" },
        { "[{'type': 'moveInstrument', 'staffNum': 1, 'where': 'bottom'}, {'type': 'renameInstrument', 'staffNum': 2, 'fullName': 'Tpt'}, "
          "{'type': 'deleteBars', 'fromBar': 1}]",
          "moveInstrument renumbers the staves, so it cannot run in the same call as renameInstrument. Send only the moveInstrument "
          "commands now and do the other edits in the next request." },
        { "[{'type': 'moveInstrument', 'staffNum': 1, 'where': 'bottom'}, {'type': 'goTo', 'barNumbering': 'internal', 'bar': 2, 'page': null}]",
          "Move Flute to the bottom of the score; Go to bar 2" },
        { "[{'type': 'moveInstrument', 'staffNum': 1, 'where': 'bottom'}, {'type': 'addText', 'barNumbering': 'internal', 'kind': 'tempo', "
          "'text': 'Allegro', 'staffNums': [], 'bar': 1, 'position': null}]",
          "moveInstrument renumbers the staves, so it cannot run in the same call as addText. Send only the moveInstrument "
          "commands now and do the other edits in the next request." },
        { "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'default'}, "
          "{'type': 'moveInstrument', 'staffNum': 1, 'where': 'bottom'}]",
          "moveInstrument renumbers the staves, so it cannot run in the same call as addInstrument. Send only the moveInstrument "
          "commands now and do the other edits in the next request." },
    });
}
