// clearNotes, setTies and setSlides: the kit's checks and descriptions, and what the host routines
// leave on the stand-in's score.
#include "JsonShape.h"
#include "NvkCommandFixture.h"

namespace
{
using namespace nvk::test;

// Fixture that adds one short phrase and a one-line text form of staff 1. The tests compare that
// whole line, so a mark on a wrong note shows up as well as a missing one.
class NvkLineCommands : public NvkCommands
{
protected:
    /** C D rest E F in voice 1 of one-beat bars (bar 3 holds only its bar rest), with a voice-2 note under the C. */
    void openPhrase (const juce::StringArray& staves = { "Flute" })
    {
        // Bar 3 gets no entry, which makes the gap that ties and slides must not cross. The last
        // argument of the fifth note puts it in voice 2, where it has no later chord to lead to.
        auto score = scoreWith (5, staves, { noteJson (1, 60, 35) + ", " + noteJson (2, 62, 36) + ", " + noteJson (4, 64, 37)
                                             + ", " + noteJson (5, 65, 38) + ", " + noteJson (1, 48, 28, 2) });
        // 256 ticks are one quarter note, so this replaces the bar lengths with five one-quarter
        // bars. It must happen before the score is opened.
        score.getDynamicObject()->setProperty ("bars", json ("[256, 256, 256, 256, 256]"));
        open (score);
    }

    /** Every note of staff 1 as "bar:pitch", "~" after a tied one and "/" and its slide style after a slide. */
    juce::String marks() const
    {
        juce::StringArray texts;
        const auto score = dump();
        // The text keeps the order of the dump, with the voice-2 note of bar 1 ahead of bar 2. A
        // rest has no notes and so leaves no entry, and a note without a tie or slide field reads
        // as unmarked.
        for (auto& o : ov::test::elementsOf (score["staves"][0]["objects"]))
            if (o["type"] == "NoteRest")
                for (auto& n : ov::test::elementsOf (o["notes"]))
                    texts.add (o["bar"].toString() + ":" + n["pitch"].toString() + ((bool) n["tied"] ? "~" : "")
                               + (n["slideStyleId"].toString().isEmpty() ? "" : "/" + n["slideStyleId"].toString()));
        return texts.joinIntoString (" ");
    }
};
} // namespace

// A row's second text is either the description of an accepted command or the error of a refused
// one. Leaving out toBar means the single bar fromBar. Voice 0 is accepted and described without a
// voice, while -1, 5 and the text '1' are refused. Style names are matched with their case.
TEST_F (NvkLineCommands, LineCommandsAreCheckedAndDescribed)
{
    open (plainScore (10, fourWinds));
    checkTable ({
        { "[{'type': 'clearNotes', 'staffNums': [1], 'fromBar': 1, 'toBar': 2, 'voice': 0}]", "Clear the notes on Flute (bars 1-2)" },
        { "[{'type': 'clearNotes', 'staffNums': [2], 'fromBar': 3, 'voice': 2}]", "Clear the notes in voice 2 on Oboe (bar 3)" },
        { "[{'type': 'clearNotes', 'staffNums': [1], 'fromBar': 1, 'voice': 5}]", "Command 1 (clearNotes): voice must be 1 to 4, or null" },
        { "[{'type': 'clearNotes', 'staffNums': [1], 'fromBar': 1, 'voice': '1'}]", "Command 1 (clearNotes): voice must be 1 to 4, or null" },
        { "[{'type': 'clearNotes', 'staffNums': [1], 'fromBar': 1, 'voice': -1}]", "Command 1 (clearNotes): voice must be 1 to 4, or null" },
        { "[{'type': 'setTies', 'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'tied': true}]", "Tie the notes on Flute (bars 1-4)" },
        { "[{'type': 'setTies', 'staffNums': [3], 'fromBar': 2, 'tied': false}]", "Remove the ties on Clarinet (bar 2)" },
        { "[{'type': 'setTies', 'staffNums': [], 'fromBar': 2, 'tied': false}]",
          "Command 1 (setTies): no staves given and nothing is selected; list staffNums explicitly (every staffNum in staffList for the whole score)" },
        { "[{'type': 'setSlides', 'staffNums': [1], 'fromBar': 1, 'toBar': 2, 'style': 'glissandoWavy'}]", "Add glissando lines on Flute (bars 1-2)" },
        { "[{'type': 'setSlides', 'staffNums': [1], 'fromBar': 1, 'style': 'portamento'}]", "Add portamento lines on Flute (bar 1)" },
        { "[{'type': 'setSlides', 'staffNums': [1], 'fromBar': 1, 'style': 'none'}]", "Remove portamento/glissando lines on Flute (bar 1)" },
        { "[{'type': 'setSlides', 'staffNums': [1], 'fromBar': 1, 'style': 'Portamento'}]", "Command 1 (setSlides): unknown style \"Portamento\"" },
    });
    // The host is handed the id of a line style, not the style name the command was given.
    EXPECT_EQ (normalised ("{'type': 'setSlides', 'staffNums': [1], 'fromBar': 1, 'style': 'glissandoWavy'}")["styleId"].toString(),
               "line.staff.gliss.wavy");
    EXPECT_EQ (normalised ("{'type': 'setSlides', 'staffNums': [1], 'fromBar': 1, 'style': 'none'}")["styleId"].toString(), "");
    // With neither staves nor bars named, clearNotes widens to the four staves and ten bars, and a
    // null voice becomes 0. The setTies row above names a bar but no staves and is refused
    // instead.
    const auto everyStaff = normalised ("{'type': 'clearNotes', 'staffNums': [], 'fromBar': null, 'voice': null}");
    EXPECT_EQ (juce::JSON::toString (everyStaff["staffNums"], true), "[1, 2, 3, 4]");
    EXPECT_EQ (everyStaff["fromBar"].toString() + "-" + everyStaff["toBar"].toString() + " voice " + everyStaff["voice"].toString(), "1-10 voice 0");
}

TEST_F (NvkLineCommands, TiesAndSlidesRunFromEachChordToTheNextInItsVoiceUntilARest)
{
    // In bars 1-5 two notes have a next chord in their voice: 60 leads to 62 and 64 leads to 65.
    // The 62 stops at the rest in bar 3, and 48 and 65 are the last of their voices. Starting at
    // bar 2 leaves 64 alone, hence the single slide in the third step.
    const struct
    {
        const char* command;
        const char* summary;
        const char* marks;
    } steps[] = {
        { "{'type': 'setTies', 'staffNums': [1], 'fromBar': 1, 'toBar': 5, 'tied': true}", "Tied 2 note(s) in bars 1-5.", "1:60~ 1:48 2:62 4:64~ 5:65" },
        { "{'type': 'setTies', 'staffNums': [1], 'fromBar': 1, 'toBar': 5, 'tied': false}", "Removed 2 tie(s) in bars 1-5.", "1:60 1:48 2:62 4:64 5:65" },
        { "{'type': 'setSlides', 'staffNums': [1], 'fromBar': 2, 'toBar': 5, 'style': 'portamento'}", "Added 1 slide(s) in bars 2-5.",
          "1:60 1:48 2:62 4:64/line.staff.port.straight 5:65" },
        { "{'type': 'setSlides', 'staffNums': [1], 'fromBar': 1, 'toBar': 5, 'style': 'glissandoWavy'}", "Added 2 slide(s) in bars 1-5.",
          "1:60/line.staff.gliss.wavy 1:48 2:62 4:64/line.staff.gliss.wavy 5:65" },
        { "{'type': 'setSlides', 'staffNums': [1], 'fromBar': 1, 'toBar': 5, 'style': 'none'}", "Removed 2 slide(s) in bars 1-5.",
          "1:60 1:48 2:62 4:64 5:65" },
    };
    // The phrase is opened once, before the loop, because the steps build on each other: the
    // removals need the marks set earlier, and the wavy glissando has to replace the portamento
    // already on 64. Reordering the steps changes the expected counts and marks.
    openPhrase();
    for (auto& step : steps)
    {
        EXPECT_EQ (runOne (step.command), juce::String (step.summary)) << step.command;
        EXPECT_EQ (marks(), juce::String (step.marks)) << step.command;
    }
}

TEST_F (NvkLineCommands, ClearNotesEmptiesOneVoiceOrAllAndSkipsLostStaves)
{
    openPhrase();
    // Bars 1-2 also hold 60 and 62 in voice 1, so the voice filter is what saves them.
    EXPECT_EQ (runOne ("{'type': 'clearNotes', 'staffNums': [1], 'fromBar': 1, 'toBar': 2, 'voice': 2}"), "Cleared the notes on 1 staff/staves in bars 1-2.");
    EXPECT_EQ (marks(), "1:60 2:62 4:64 5:65");
    // Staff 9 is not in this one-staff score. The host passes over it, still clears staff 1 and
    // counts that staff alone. Voice 0 empties the bars in whatever voice the notes are, leaving
    // the 65 of bar 5.
    EXPECT_EQ (hostResult ("{'type': 'clearNotes', 'staffNums': [9, 1], 'fromBar': 1, 'toBar': 4, 'voice': 0}")["summary"].toString(),
               "Cleared the notes on 1 staff/staves in bars 1-4.");
    EXPECT_EQ (marks(), "5:65");
    // A range that runs past the last bar is refused as a whole, not cut down to bars 4-5.
    EXPECT_EQ (hostResult ("{'type': 'clearNotes', 'staffNums': [1], 'fromBar': 4, 'toBar': 6}")["error"].toString(),
               "Bars 4-6 are out of range (score has 5 bars).");
}
