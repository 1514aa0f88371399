// Adds the host refuses: clefs, slurs, hairpins, texts, dynamics and symbols on staves, lyrics,
// rehearsal marks, special barlines and the Score Info texts on the first page. Each command reads the host's answer, says what
// it could not add and never counts a refusal as done.
#include "NvkCommandFixture.h"

namespace
{
using namespace nvk::test;

/** As many texts as the host takes in one bar: any further add there answers null. */
juce::String fullBar (int bar, int objects = 2000)
{
    juce::StringArray texts;
    for (int i = 0; i < objects; ++i)
        texts.add ("{'bar': " + juce::String (bar) + ", 'type': 'Text', 'position': 0, 'text': 'x', 'styleId': 'text.staff.plain'}");
    return texts.joinIntoString (", ");
}

juce::String outcomeOf (const juce::var& result)
{
    return (bool) result["success"] ? "ok: " + result["summary"].toString() : "failed: " + result["error"].toString();
}

using NvkHostRefusals = NvkCommands;
} // namespace

TEST_F (NvkHostRefusals, AStaffWhoseBarRefusesTheAddIsToldBesideTheOthers)
{
    const struct
    {
        const char* command; // on bar 2 at 'position', staves 1 and 2
        const char* partly;  // the oboe's bar 2 is full
        const char* shortened; // bar 2 made 2/4 earlier in the batch: the position lies past its end
    } cases[] = {
        { "{'type': 'addClef', 'staffNums': [1, 2], 'bar': 2, 'position': POS, 'clef': 'bass'}",
          "ok: Added a bass clef on 1 staff/staves at bar 2; 1 staff/staves were left without it: Sibelius refused it.",
          "failed: Nothing was added: the position is outside bar 2." },
        { "{'type': 'addSlur', 'staffNums': [1, 2], 'fromBar': 2, 'fromPosition': POS, 'toBar': 3, 'toPosition': 1, 'direction': 'up'}",
          "ok: Added a slur on 1 staff/staves from bar 2; 1 staff/staves were left without it: Sibelius refused it.",
          "failed: Nothing was added: the position is outside bar 2." },
        { "{'type': 'addHairpin', 'staffNums': [1, 2], 'kind': 'crescendo', 'fromBar': 2, 'fromPosition': POS, 'toBar': 3, 'toPosition': 1}",
          "ok: Added a crescendo hairpin on 1 staff/staves from bar 2; 1 staff/staves were left without it: Sibelius refused it.",
          "failed: Nothing was added: the position is outside bar 2." },
        { "{'type': 'addText', 'kind': 'plain', 'text': 'dolce', 'staffNums': [1, 2], 'bar': 2, 'position': POS}",
          "ok: Added \"dolce\" on 1 staff/staves at bar 2; 1 staff/staves were left without it: Sibelius refused it.",
          "failed: Nothing was added: the position is outside bar 2." },
        { "{'type': 'addDynamic', 'staffNums': [1, 2], 'bar': 2, 'position': POS, 'dynamic': 'pp'}",
          "ok: Added pp on 1 staff/staves at bar 2; 1 staff/staves were left without it: Sibelius refused it.",
          "failed: Nothing was added: the position is outside bar 2." },
        { "{'type': 'addSymbol', 'staffNums': [1, 2], 'bar': 2, 'position': POS, 'symbol': 'mordent'}",
          "ok: Added mordent on 1 staff/staves at bar 2; 1 staff/staves were left without it: Sibelius refused it.",
          "failed: Nothing was added: the position is outside bar 2." },
    };
    for (auto& c : cases)
    {
        const juce::String command (c.command);
        SCOPED_TRACE (command.toStdString());
        open (scoreWith (4, { "Flute", "Oboe" }, { "", fullBar (2) }));
        EXPECT_EQ (outcomeOf (run ("[" + command.replace ("POS", "1") + "]")[0]), juce::String (c.partly));

        open (plainScore (4, { "Flute", "Oboe" }));
        const auto results = run ("[{'type': 'setTimeSignature', 'bar': 2, 'numerator': 2, 'denominator': 4, 'rewriteMusic': true}, "
                                  + command.replace ("POS", "3") + "]");
        EXPECT_EQ (outcomeOf (results[1]), juce::String (c.shortened));
    }
}

TEST_F (NvkHostRefusals, ARehearsalMarkFirstPageTextOrBarlineTheHostRefusesIsTold)
{
    // Bar 1 of the system holds a title text and as many objects as the host takes.
    const auto title = "{'bar': 1, 'type': 'SystemTextItem', 'position': 0, 'text': 'Old', 'styleId': 'text.system.page_aligned.title'}";
    open (scoreWith (4, { "Flute" }, { "" }, juce::String (title) + ", " + fullBar (1, 1999).replace ("'Text'", "'SystemTextItem'")));
    const auto results = run ("[{'type': 'addRehearsalMark', 'bar': 1, 'mark': null}, {'type': 'addRehearsalMark', 'bar': 2, 'mark': 'Trio'}, "
                              "{'type': 'setScoreInfo', 'title': 'New', 'composer': 'Bo', 'showOnScore': true}, "
                              "{'type': 'addSpecialBarline', 'bar': 1, 'barlineType': 'double'}]");
    EXPECT_EQ (outcomeOf (results[0]), "failed: Sibelius did not add the rehearsal mark at bar 1.");
    EXPECT_EQ (outcomeOf (results[1]), "ok: Added a rehearsal mark at bar 2.");
    EXPECT_EQ (outcomeOf (results[2]), "ok: Set the title, composer in Score Info; Sibelius did not add the composer to the first page.");
    EXPECT_EQ (outcomeOf (results[3]), "failed: Sibelius did not add the double barline at bar 1.");
    const auto system = juce::JSON::toString (dump()["system"]);
    EXPECT_TRUE (system.contains ("\"New\"")) << "the title on the first page is changed in place";
    EXPECT_FALSE (system.contains ("\"Bo\""));
}

TEST_F (NvkHostRefusals, LyricsTheHostRefusesAreToldBesideThoseAdded)
{
    open (plainScore (4, { "Flute" }));
    const auto results = run ("[{'type': 'setTimeSignature', 'bar': 2, 'numerator': 2, 'denominator': 4, 'rewriteMusic': true}, "
                              "{'type': 'addLyrics', 'staffNum': 1, 'syllables': [{'bar': 1, 'position': 0, 'duration': 1, 'text': 'Hap'}, "
                              "{'bar': 2, 'position': 3, 'duration': 1, 'text': 'py'}]}]");
    EXPECT_EQ (outcomeOf (results[1]), "ok: Added 1 lyric syllable(s) on Flute; Sibelius refused 1 syllable(s).");
}

// The host cuts a paste at the score's last bar: bars deleted earlier in the batch cut the copy short in silence.
TEST_F (NvkHostRefusals, ACopyThatNoLongerFitsIsRefusedWhole)
{
    open (scoreWith (10, { "Flute" }, { noteJson (1, 60, 35) + ", " + noteJson (4, 67, 39) }));
    const auto results = run ("[{'type': 'deleteBars', 'fromBar': 9, 'toBar': 10}, "
                              "{'type': 'copyBars', 'staffNums': [], 'fromBar': 1, 'toBar': 4, 'destBar': 6, 'insertFirst': false}]");
    EXPECT_EQ (outcomeOf (results[1]), "failed: Bars 1-4 do not fit from bar 6: the score has 8 bars.");
    EXPECT_EQ (notesOn (1), "1:60 4:67");
}
