// Slurs, articulations and fermatas: the kit's checks, and the marks the host puts on the notes and rests.
#include "JsonShape.h"
#include "NvkCommandFixture.h"

namespace
{
using namespace nvk::test;

// Fixture with one bar whose note-rests differ in position, voice and being a rest, so that each
// filter of setArticulations picks a different set of them.
class NvkMarks : public NvkCommands
{
protected:
    /** Flute and Oboe over four bars; bar 1 of the flute has notes on beats 1 and 3, a rest between, and a voice-2 note. */
    void openScore()
    {
        auto score = plainScore (4, { "Flute", "Oboe" });
        // The pointer leads into the array that the score itself holds, so the additions below
        // change the score in place. They have to be made before it is opened.
        auto* objects = score["staves"][0]["objects"].getArray();
        // Voice 1 fills the 1024 ticks of the bar with 256 + 256 + 512, and the voice-2 note lasts
        // the whole bar. Two note-rests therefore share position 0 and differ in voice alone.
        for (auto* o : { "{'bar': 1, 'type': 'NoteRest', 'position': 0, 'duration': 256, 'notes': [{'pitch': 72}]}",
                         "{'bar': 1, 'type': 'NoteRest', 'position': 256, 'duration': 256, 'notes': []}",
                         "{'bar': 1, 'type': 'NoteRest', 'position': 512, 'duration': 512, 'notes': [{'pitch': 74}]}",
                         "{'bar': 1, 'type': 'NoteRest', 'position': 0, 'duration': 1024, 'voice': 2, 'notes': [{'pitch': 60}]}" })
            objects->add (json (o));
        open (score);
    }

    /** "position/voice:articulations" of the flute's note-rests in bar 1, from the score dump. */
    juce::String marksInBarOne() const
    {
        juce::StringArray found;
        const auto score = dump();
        // Rests are listed too, since a fermata can stand on one. A missing voice field is read as
        // voice 1, and a note-rest without articulations shows "-".
        for (auto& o : ov::test::elementsOf (score["staves"][0]["objects"]))
            if (o["type"] == "NoteRest" && (int) o["bar"] == 1)
                found.add (o["position"].toString() + "/" + (o.hasProperty ("voice") ? o["voice"].toString() : "1") + ":"
                           + (o.hasProperty ("articulations") ? juce::JSON::toString (o["articulations"], true) : "-"));
        // Sorting as text makes the result independent of the order in the dump. It gives 0, 256,
        // 512 here, with voice 1 ahead of voice 2 at the same position.
        found.sort (false);
        return found.joinIntoString (" ");
    }
};
} // namespace

TEST_F (NvkMarks, ArticulationCommandsAreCheckedAndDescribed)
{
    openScore();
    // Null or empty positions and a null or 0 voice set no filter and are not mentioned in the
    // description. Staves are named in the order given, so [2, 1] reads "Oboe, Flute". Without
    // fromBar the command covers the score's four bars.
    checkTable ({
        { "[{'type': 'setArticulations', 'staffNums': [1], 'fromBar': 1, 'toBar': 3, 'positions': null, 'voice': null, "
          "'articulation': 'staccato', 'set': true}]",
          "Add staccato on Flute (bars 1-3)" },
        { "[{'type': 'setArticulations', 'staffNums': [2, 1], 'fromBar': 2, 'positions': [0, 2], 'voice': 0, "
          "'articulation': 'longFermata', 'set': false}]",
          "Remove longFermata from Oboe, Flute (bar 2, 2 position(s))" },
        { "[{'type': 'setArticulations', 'staffNums': [1], 'positions': [], 'articulation': 'fermata', 'set': true}]",
          "Add fermata on Flute (bars 1-4)" },
        { "[{'type': 'setArticulations', 'staffNums': [1], 'fromBar': 1, 'voice': 5, 'articulation': 'accent', 'set': true}]",
          "Command 1 (setArticulations): voice must be between 1 and 4" },
        { "[{'type': 'setArticulations', 'staffNums': [1], 'fromBar': 1, 'voice': -1, 'articulation': 'accent', 'set': true}]",
          "Command 1 (setArticulations): voice must be between 1 and 4" },
        { "[{'type': 'setArticulations', 'staffNums': [1], 'fromBar': 1, 'positions': [-1], 'articulation': 'accent', 'set': true}]",
          "Command 1 (setArticulations): positions must be 0 or more" },
        { "[{'type': 'setArticulations', 'staffNums': [1], 'fromBar': 1, 'articulation': 'Staccato', 'set': true}]",
          "Command 1 (setArticulations): unknown articulation \"Staccato\"" },
        { "[{'type': 'setArticulations', 'staffNums': [], 'fromBar': 1, 'articulation': 'accent', 'set': true}]",
          "Command 1 (setArticulations): no staves given and nothing is selected; list staffNums explicitly (every staffNum in "
          "staffList for the whole score)" },
    });
    // Positions are given in quarter notes and handed on in ticks of 256 to the quarter: 2 becomes
    // 512 and 0.5 becomes 128. Neither the order nor the repeated 2 is tidied up.
    const auto batch = nvk::validateCommandBatch (json ("[{'type': 'setArticulations', 'staffNums': [1], 'fromBar': 1, "
                                                        "'positions': [2, 0.5, 2], 'articulation': 'fermata', 'set': true}]"),
                                                  context);
    // A refused batch may have no command to look at, so the test stops here before it reads the
    // first one.
    ASSERT_TRUE (batch.ok) << batch.error;
    EXPECT_EQ (juce::JSON::toString (batch.commands[0]["positions"], true), "[512, 128, 512]");
    EXPECT_EQ ((int) batch.commands[0]["index"], 13) << "the fermatas' indices are not in table order";
}

TEST_F (NvkMarks, ArticulationsAreSetAndClearedOnTheMatchingNotesAndRests)
{
    // Positions and voice must both match. Beats 0 and 2 are ticks 0 and 512, where voice 1 has
    // two notes and voice 2 has one, giving 3; adding voice 1 leaves 2. Without any filter the
    // rest at 256 counts as well, giving 4.
    const struct
    {
        const char* filter;
        const char* summary;
        const char* marks;
    } cases[] = {
        { "'positions': null, 'voice': null", "Added fermata on 4 note(s) in bars 1-1.", "0/1:[13] 0/2:[13] 256/1:[13] 512/1:[13]" },
        { "'positions': [0, 2], 'voice': null", "Added fermata on 3 note(s) in bars 1-1.", "0/1:[13] 0/2:[13] 256/1:- 512/1:[13]" },
        { "'positions': [0, 2], 'voice': 1", "Added fermata on 2 note(s) in bars 1-1.", "0/1:[13] 0/2:- 256/1:- 512/1:[13]" },
        { "'positions': null, 'voice': 2", "Added fermata on 1 note(s) in bars 1-1.", "0/1:- 0/2:[13] 256/1:- 512/1:-" },
    };
    for (auto& c : cases)
    {
        // A fresh score for each case keeps the fermatas of the case before out of the expected
        // marks.
        openScore();
        EXPECT_EQ (runOne ("{'type': 'setArticulations', 'barNumbering': 'internal', 'staffNums': [1], 'fromBar': 1, "
                           + juce::String (c.filter) + ", 'articulation': 'fermata', 'set': true}"),
                   c.summary) << c.filter;
        EXPECT_EQ (marksInBarOne(), c.marks) << c.filter;
    }
    // This runs on the score the last case left, where the voice-2 note alone has a fermata, yet
    // the count is 4.
    EXPECT_EQ (runOne ("{'type': 'setArticulations', 'staffNums': [1], 'fromBar': 1, 'positions': null, 'voice': null, "
                       "'articulation': 'fermata', 'set': false}"),
               "Removed fermata on 4 note(s) in bars 1-1.")
        << "every matching note counts, whatever it held";
    EXPECT_EQ (marksInBarOne(), "0/1:- 0/2:- 256/1:- 512/1:-");
}

TEST_F (NvkMarks, SlurSpansAddTheLengthsOfTheBarsTheyCross)
{
    auto score = plainScore (4, { "Flute", "Oboe" });
    // Index 1 is bar 2, which becomes three quarter notes long. A span computed from a fixed bar
    // length would then come out wrong.
    score["bars"].getArray()->set (1, 768);
    open (score);
    // A null start is the beginning of its bar and a null end is the end of its bar: 1024 + 768 +
    // 1024 = 2816. From tick 256 of bar 1 to tick 512 of bar 3 it is 768 + 768 + 512 = 2048. An
    // end at 9 quarter notes is held to the 768 ticks of bar 2. An end equal to the start is
    // refused like an earlier one.
    const std::pair<const char*, const char*> cases[] = {
        { "'fromBar': 1, 'fromPosition': null, 'toBar': 3, 'toPosition': null", "Add a slur on Flute (bars 1-3): 0+2816" },
        { "'fromBar': 1, 'fromPosition': 1, 'toBar': 3, 'toPosition': 2", "Add a slur on Flute (bars 1-3): 256+2048" },
        { "'fromBar': 2, 'fromPosition': null, 'toBar': 2, 'toPosition': 9", "Add a slur on Flute (bar 2): 0+768" },
        { "'fromBar': 3, 'fromPosition': null, 'toBar': 2, 'toPosition': null", "Command 1 (addSlur): the end must come after the start" },
        { "'fromBar': 2, 'fromPosition': 1, 'toBar': 2, 'toPosition': 1", "Command 1 (addSlur): the end must come after the start" },
    };
    for (auto [span, expected] : cases)
    {
        const auto commands = "[{'type': 'addSlur', 'barNumbering': 'internal', 'staffNums': [1], " + juce::String (span) + ", 'direction': 'up'}]";
        const auto batch = nvk::validateCommandBatch (json (commands), context);
        // An accepted slur is shown as its description, start tick and length in ticks, and a
        // refused one as its error, so both kinds fit in one table.
        const auto got = batch.ok ? nvk::describeCommand (batch.commands[0], context) + ": " + batch.commands[0]["pos"].toString() + "+"
                                        + batch.commands[0]["duration"].toString()
                                  : batch.error;
        EXPECT_EQ (got, expected) << span;
    }
    EXPECT_EQ (outcome ("[{'type': 'addSlur', 'staffNums': [], 'fromBar': 1, 'toBar': 2, 'direction': 'up'}]"),
               "Command 1 (addSlur): no staves given and nothing is selected; list staffNums explicitly (every staffNum in staffList for "
               "the whole score)");

    EXPECT_EQ (runOne ("{'type': 'addSlur', 'barNumbering': 'internal', 'staffNums': [1, 2], 'fromBar': 1, 'fromPosition': 1, "
                       "'toBar': 3, 'toPosition': 2, 'direction': 'down'}"),
               "Added a slur on 2 staff/staves from bar 1.");
    for (int staff : { 1, 2 })
    {
        // The slurs of a staff are gathered into one text, so a second slur on the same staff
        // would fail the comparison too. Staff numbers count from 1 and the dumped array from 0.
        juce::StringArray slurs;
        const auto dumped = dump();
        for (auto& o : ov::test::elementsOf (ov::test::elementAt (dumped["staves"], staff - 1)["objects"]))
            if (o["type"] == "Slur")
                slurs.add (o["bar"].toString() + "@" + o["position"].toString() + "+" + o["duration"].toString() + " " + o["styleId"].toString());
        EXPECT_EQ (slurs.joinIntoString (" "), "1@256+2048 line.staff.slur.down") << staff;
    }
}
