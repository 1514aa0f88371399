// Ossias, extra staves and removing one staff: the kit's checks and descriptions, and what the host
// routines do to the stand-in's score.
#include "JsonShape.h"
#include "NvkInstrumentScores.h"

namespace
{
using namespace nvk::test;

/** Flute; a piano with an ossia above its two staves; a one-staff viola. */
juce::var ossiaScore()
{
    // Staff numbers follow the order of this list: Flute is 1, the ossia 2, the piano staves 3 and
    // 4, the Viola 5. The tests below address staves by these numbers, so putting a staff in
    // between shifts their expectations. The first argument is the number of bars, 8.
    return instrumentScore (8, { flute, ossiaOf ("Piano", 2), pianoStaff (2), pianoStaff (2), single ("Viola", 3, "instrument.strings.viola") });
}

// The staves are passed as JSON text, such as "[4]", and go into the selection as written. A
// juce::var shares its object by reference, so setting the property changes the caller's score
// too; the calls below hand over a score built for the purpose.
juce::var withSelection (juce::var score, const char* staves, int firstBar, int lastBar)
{
    score.getDynamicObject()->setProperty ("selection", json ("{'staves': " + juce::String (staves) + ", 'firstBar': " + juce::String (firstBar)
                                                              + ", 'lastBar': " + juce::String (lastBar) + ", 'startPos': 0, 'endPos': -1}"));
    return score;
}

class NvkStaffCommands : public NvkCommands
{
protected:
    int staffCount() const { return dump()["staves"].size(); }
};
} // namespace

// Pairs a batch with the one string the kit must answer: a description when the batch is accepted,
// otherwise "Command n (type): reason". Nothing is carried out, so the row that removes staff 2
// leaves staff 4 as "Piano (lower)" for the row after it.
TEST_F (NvkStaffCommands, StaffCommandsAreCheckedAndDescribed)
{
    open (ossiaScore());
    // An unknown 'where' falls back to the default of its command: 'over' puts the ossia above,
    // 'sideways' puts the extra staff below. Without toBar an ossia covers fromBar alone. Bars 1
    // to 8 are refused because they are the whole score, bar 12 because it does not exist.
    // Removing staff 1 is described as deleting the Flute, which has no other staff.
    checkTable ({
        { "[{'type': 'addOssia', 'staffNum': 2, 'fromBar': 3, 'toBar': 4, 'where': 'above'}]",
          "Command 1 (addOssia): staff 2 is an ossia; give a normal staff of the instrument" },
        { "[{'type': 'addStaff', 'staffNum': 2, 'where': 'below'}]",
          "Command 1 (addStaff): staff 2 is an ossia; give a normal staff of the instrument" },
        { "[{'type': 'addOssia', 'staffNum': 3, 'fromBar': 3, 'toBar': 4, 'where': 'below'}]", "Add an ossia below Piano (bars 3-4)" },
        { "[{'type': 'addOssia', 'staffNum': 1, 'fromBar': 5, 'toBar': null, 'where': 'over'}]", "Add an ossia above Flute (bar 5)" },
        { "[{'type': 'addOssia', 'staffNum': 3, 'fromBar': null, 'where': 'above'}]",
          "Command 1 (addOssia): no bars given and no bars of Piano are selected; ask the user which bars the ossia should cover" },
        { "[{'type': 'addOssia', 'staffNum': 1, 'fromBar': 1, 'toBar': 8, 'where': 'above'}]",
          "Command 1 (addOssia): an ossia cannot cover every bar; ask the user which bars, or use addStaff for a full-length extra staff" },
        { "[{'type': 'addOssia', 'staffNum': 1, 'fromBar': 3, 'toBar': 12, 'where': 'above'}]",
          "Command 1 (addOssia): printed bar 12 does not exist in the score (see printedBarRuns)" },
        { "[{'type': 'addStaff', 'staffNum': 4, 'where': 'sideways'}]", "Add an extra staff below Piano (lower), with its barlines joined to Piano" },
        { "[{'type': 'addStaff', 'staffNum': 1, 'where': 'above'}]", "Add an extra staff above Flute, with its barlines joined to Flute" },
        { "[{'type': 'removeStaff', 'staffNum': 2}]", "Remove the Ossia above Piano, bars 1-8 and its music" },
        { "[{'type': 'removeStaff', 'staffNum': 4}]", "Remove Piano (lower) and its music" },
        { "[{'type': 'removeStaff', 'staffNum': 1}]", "Delete the whole Flute and all its music" },
        { "[{'type': 'removeStaff', 'staffNum': 6}]", "Command 1 (removeStaff): staff 6 does not exist" },
    });

    // In a score of one bar an ossia over bar 1 covers everything, yet it is accepted, so the
    // refusal to cover every bar must not apply here. With a single staff, removeStaff is refused
    // outright and not turned into deleting the instrument.
    open (instrumentScore (1, { flute }));
    checkTable ({
        { "[{'type': 'removeStaff', 'staffNum': 1}]", "Command 1 (removeStaff): cannot remove the only staff of the score" },
        { "[{'type': 'addOssia', 'staffNum': 1, 'fromBar': 1, 'where': 'below'}]", "Add an ossia below Flute (bar 1)" },
    });
}

TEST_F (NvkStaffCommands, OssiasGoOnTheInstrumentsOuterStaffOverTheGivenOrSelectedBars)
{
    // The selection is on the lower piano staff in bars 2-3. The third case names staff 3 and
    // still takes those bars, because a selection on either staff of the instrument counts.
    open (withSelection (ossiaScore(), "[4]", 2, 3));
    const struct
    {
        const char* args;
        const char* expected; // staffNum where fromBar-toBar
    } cases[] = {
        { "'staffNum': 3, 'fromBar': 5, 'toBar': 6, 'where': 'below'", "4 below 5-6" },
        { "'staffNum': 4, 'fromBar': 6, 'toBar': 5, 'where': 'above'", "3 above 5-6" },
        { "'staffNum': 3, 'fromBar': null, 'where': 'above'", "3 above 2-3" },
    };
    for (auto& c : cases)
    {
        // normalised() gives the command in the form the kit sends on. "Below" moves staff 3 to 4,
        // the lowest normal piano staff; "above" moves 4 to 3 and not to 2, as the ossia there is
        // no normal staff. Bars given as 6 to 5 come out as 5-6.
        const auto command = normalised ("{'type': 'addOssia', " + juce::String (c.args) + "}");
        EXPECT_EQ (command["staffNum"].toString() + " " + command["where"].toString() + " " + command["fromBar"].toString() + "-"
                       + command["toBar"].toString(),
                   c.expected)
            << c.args;
    }
    // The same bars are selected, but on the Flute. They must not be borrowed for a Piano ossia,
    // so the kit asks for bars.
    open (withSelection (ossiaScore(), "[1]", 2, 3));
    EXPECT_EQ (outcome ("[{'type': 'addOssia', 'staffNum': 3, 'fromBar': null, 'where': 'above'}]"),
               "Command 1 (addOssia): no bars given and no bars of Piano are selected; ask the user which bars the ossia should cover");
}

TEST_F (NvkStaffCommands, RemovingAnInstrumentsOnlyStaffIsSentAsRemovingTheInstrument)
{
    open (ossiaScore());
    // The kit changes the type of the command here: staff 5 is the Viola's one staff, so top and
    // bottom staff are both 5. The exact JSON is compared because the host receives this form.
    const auto command = normalised ("{'type': 'removeStaff', 'staffNum': 5}");
    EXPECT_EQ (juce::JSON::toString (command, true),
               "{\"type\": \"removeInstrument\", \"instruments\": [{\"topStaff\": 5, \"bottomStaff\": 5, \"staves\": 1, \"name\": \"Viola\"}], "
               "\"names\": [\"Viola\"]}");
    EXPECT_EQ (runOne ("{'type': 'removeStaff', 'staffNum': 5}"), "Deleted Viola (1 staves).");
    // A star marks an ossia in the list of names. The other four staves keep their order when the
    // Viola goes.
    EXPECT_EQ (staffNamesOf (dump()), "Flute | Piano* | Piano | Piano");
}

TEST_F (NvkStaffCommands, OssiasAndExtraStavesAreAddedToTheInstrument)
{
    open (ossiaScore());
    // The new ossia lands under staff 4 as staff 5, which pushes the Viola from 5 to 6. The
    // summary has to name the new number, since later commands must use it.
    EXPECT_EQ (runOne ("{'type': 'addOssia', 'staffNum': 4, 'fromBar': 3, 'toBar': 4, 'where': 'below'}"),
               "Added an ossia below Piano, bars 3-4 (staff 5).");
    EXPECT_EQ (staffNamesOf (dump()), "Flute | Piano* | Piano | Piano | Piano* | Viola");
    // The new staff is looked up in the context, so this also checks that the context follows the
    // change. The instrument's top staff is 2, the ossia that was there before, and not 3, the
    // first normal piano staff.
    const auto ossia = nvk::findStaff (context, 5);
    EXPECT_EQ (ossia["label"].toString(), "Ossia below Piano, bars 3-4");
    EXPECT_EQ ((int) ossia["instrumentTopStaffNum"], 2);

    // This runs on the score the ossia was just added to, so the staves below the Flute move down
    // by one once more.
    EXPECT_EQ (runOne ("{'type': 'addStaff', 'staffNum': 1, 'where': 'below'}"),
               "Added an extra staff below Flute (staff 2), with its barlines joined to Flute.");
    // The text before the first blank is the staff range of the first group: staves 1-2, the Flute
    // and its extra staff with their barlines joined.
    EXPECT_EQ (groups().upToFirstOccurrenceOf (" ", false, false), "1-2");
    EXPECT_EQ ((int) nvk::findStaff (context, 2)["instrumentTopStaffNum"], 1);

    const struct
    {
        const char* command;
        const char* error;
    } failures[] = {
        { "{'type': 'addOssia', 'staffNum': 12, 'fromBar': 1, 'toBar': 2}", "Staff 12 does not exist." },
        { "{'type': 'addOssia', 'staffNum': 1, 'fromBar': 7, 'toBar': 9}", "Bars 7-9 are out of range (score has 8 bars)." },
        { "{'type': 'addStaff', 'staffNum': 0}", "Staff 0 does not exist." },
    };
    // hostResult() hands the command to the host without the kit's checks, so these are the host's
    // own messages. The bar range 7-9 starts inside the 8 bars and is still refused as a whole.
    for (auto& f : failures)
        EXPECT_EQ (hostResult (f.command)["error"].toString(), f.error) << f.command;
}

TEST_F (NvkStaffCommands, OneStaffIsRemovedButNeverAWholeInstrument)
{
    open (ossiaScore());
    // An ossia can go by itself because the piano keeps its normal staves.
    EXPECT_EQ (runOne ("{'type': 'removeStaff', 'staffNum': 2}"), "Removed Ossia above Piano, bars 1-8.");
    EXPECT_EQ (staffNamesOf (dump()), "Flute | Piano | Piano | Viola");

    // Sent as it stands, a removeStaff of the only normal staff of a viola with an ossia would
    // take the whole instrument: that deletion is undone, and the batch's earlier rename stays.
    open (instrumentScore (4, { flute, ossiaOf ("Viola", 2), single ("Viola", 2, "instrument.strings.viola") }));
    // execute() sends both commands as written. Through the kit the second would have become a
    // removeInstrument, as for the Viola above, and the host's guard would not be reached.
    const auto results = execute (json ("[{'type': 'renameInstrument', 'staffNum': 1, 'setFull': true, 'fullName': 'Flute 1'}, "
                                        "{'type': 'removeStaff', 'staffNum': 3, 'name': 'Viola'}]"))["results"];
    // This has to be an ASSERT: the lines below index both results, which makes sense only if
    // there are two.
    ASSERT_EQ (ov::test::elementsOf (results).size(), 2) << juce::JSON::toString (results, true);
    EXPECT_TRUE ((bool) results[0]["success"]);
    EXPECT_FALSE ((bool) results[1]["success"]);
    EXPECT_EQ (results[1]["error"].toString(), "Sibelius would delete the whole instrument with Viola, so nothing was removed. Hide the "
                                               "staff instead with Layout > Hiding Staves > Hide Empty Staves.");
    // "Flute 1" shows that the rename survived, and "Viola* | Viola" that both staves of the viola
    // are back. Undoing one step too many would lose the rename, one too few the viola.
    EXPECT_EQ (staffNamesOf (dump()), "Flute 1 | Viola* | Viola");

    EXPECT_EQ (hostResult ("{'type': 'removeStaff', 'staffNum': 5}")["error"].toString(), "Staff 5 does not exist.");
    open (instrumentScore (2, { flute }));
    // The host has its own check for the last staff, with a wording different from the kit's.
    EXPECT_EQ (hostResult ("{'type': 'removeStaff', 'staffNum': 1}")["error"].toString(), "The score has only one staff.");
}
