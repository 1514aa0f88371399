// The MIDI transfer host plug-in as the kit installs it, run by the strict stand-in.
#include "DravikHost.h"

namespace
{
using ov::test::DravikHost;

// Text that does not parse gives a void value rather than an error, so a typing mistake in a
// request shows up only in the reply.
juce::var json (const char* text)
{
    return juce::JSON::parse (text);
}

// The entries of a payload's list; none when it is missing.
juce::Array<juce::var> items (const juce::var& list)
{
    // An absent list and an empty one both give no entries, so the texts built below do not tell
    // them apart.
    if (const auto* array = list.getArray())
        return *array;
    return {};
}

// A payload's staves as "<staffNum> <name>: bar <n> [potNum@position+duration vVoice pitches] {commands} | ...".
juce::StringArray payloadStaves (const juce::var& payload)
{
    // Flattens the nested payload into one line per staff, so a whole fetch can be compared as
    // text and a failure shows the difference at once.
    juce::StringArray staves;
    for (const auto& staff : items (payload["staffList"]))
    {
        juce::StringArray bars;
        for (const auto& bar : items (staff["staffBarList"]))
        {
            juce::String text = "bar " + bar["barNumber"].toString();
            for (const auto& pot : items (bar["potList"]))
            {
                juce::StringArray pitches;
                // A "~" after a pitch marks a note tied to the next one; the notes of a chord are
                // separated by commas.
                for (const auto& n : items (pot["noteList"]))
                    pitches.add (n["pitch"].toString() + ((bool) n["tied"] ? "~" : ""));
                text << " [" << pot["potNum"].toString() << "@" << pot["position"].toString() << "+" << pot["duration"].toString()
                     << " v" << pot["voice"].toString() << " " << pitches.joinIntoString (",") << "]";
            }
            // Commands are written after all of the bar's pots, so their place in the text says
            // nothing about their time; the position inside the braces does.
            for (const auto& command : items (bar["commandList"]))
                text << " {" << command["position"].toString() << " " << command["text"].toString() << " "
                     << command["cmdType"].toString() << "}";
            bars.add (text);
        }
        staves.add (staff["header"]["staffNum"].toString() + " " + staff["header"]["fullInstrumentName"].toString() + "/"
                    + staff["header"]["shortInstrumentName"].toString() + "/" + staff["header"]["styleId"].toString() + ": "
                    + bars.joinIntoString (" | "));
    }
    return staves;
}

// Gives each bar as "<barNumber> <externalBarNumber> <meter> <length>", with the length in ticks.
// A quarter is 256 ticks, so 4/4 gives 1024 and 3/4 gives 768.
juce::StringArray payloadBars (const juce::var& payload)
{
    juce::StringArray bars;
    for (const auto& bar : items (payload["barList"]))
        bars.add (bar["barNumber"].toString() + " " + bar["externalBarNumber"].toString() + " " + bar["meter"].toString() + " "
                  + bar["length"].toString());
    return bars;
}

TEST_F (DravikHost, FetchingTwoStavesOverThreeBarsGivesTheirNotesPotsAndCommands)
{
    const auto payload = request ("fetchMidi", json (R"({"includeAutomation": true})"));
    EXPECT_TRUE ((bool) payload["success"]);
    EXPECT_EQ (payload["title"].toString(), "Quartet");
    EXPECT_EQ (payload["fileName"].toString(), "C:/Scores/Quartet.sib");
    EXPECT_EQ (payloadBars (payload).joinIntoString ("|"), "5 5 4/4 1024|6 6 4/4 1024|7 7 3/4 768");
    // The 72 held from bar 6 into bar 7 comes as two pots, the first one tied. The cello has no
    // entry for bar 6, although the bar list above includes that bar.
    EXPECT_EQ (payloadStaves (payload).joinIntoString ("\n"),
               "2 Violin/Vln./instrument.strings.violin: bar 5 [1@0+256 v1 60,64,67] [3@512+256 v1 62,65]"
               " | bar 6 [1@0+1024 v1 72~] {256 ~C7,100 1}"
               " | bar 7 [1@0+512 v1 72] [3@256+512 v2 74]\n"
               "4 Cello/Vc./instrument.strings.cello: bar 5 [1@0+1024 v1 48] | bar 7 [1@0+768 v1 43]");
}

TEST_F (DravikHost, WithoutAutomationEveryCommandListIsEmpty)
{
    const auto payload = request ("fetchMidi", json (R"({"includeAutomation": false})"));
    // The expected text is the violin line of the test above without its command in bar 6; notes
    // and ties must not change.
    EXPECT_EQ (payloadStaves (payload)[0],
               "2 Violin/Vln./instrument.strings.violin: bar 5 [1@0+256 v1 60,64,67] [3@512+256 v1 62,65]"
               " | bar 6 [1@0+1024 v1 72~] | bar 7 [1@0+512 v1 72] [3@256+512 v2 74]");
}

// The fixture's passage covers two staves and three bars, so eight bars and four staves show that
// this request does not depend on it. The flute has entries for bars 1 and 5 only, although all
// eight bars are in the bar list.
TEST_F (DravikHost, TheFullScoreFetchSelectsEveryStaffAndBar)
{
    const auto payload = request ("fetchFullScoreMidi", json (R"({"includeAutomation": true})"));
    EXPECT_EQ (payloadBars (payload).size(), 8);
    const auto staves = payloadStaves (payload);
    ASSERT_EQ (staves.size(), 4);
    EXPECT_EQ (staves[0], "1 Flute/Fl./instrument.wind.flute: bar 1 [1@0+1024 v1 77] | bar 5 [1@0+1024 v1 79]");
    EXPECT_EQ (staves[2], "3 Viola/Vla./instrument.strings.viola: bar 6 [1@0+1024 v1 55]");
}

TEST_F (DravikHost, RequestsWithoutAUsableSelectionAreRefused)
{
    // The score is open but nothing is selected. The paste below carries valid, if empty, content,
    // so its refusal can come only from the selection.
    openQuartet ({});
    EXPECT_EQ (juce::JSON::toString (request ("fetchMidi", json (R"({"includeAutomation": true})")), true),
               R"({"success": false, "error": "Select a passage (one or more bars) first."})");
    EXPECT_EQ (request ("pasteMidi", json (R"({"midiContent": {"totalTicks": 1, "staffList": []}})"))["error"].toString(),
               "Select a bar or passage first.");

    // With a bar selected, the missing content is the only reason left to refuse.
    openQuartet (json (R"({"staves": [1], "firstBar": 2, "lastBar": 2, "startPos": 0, "endPos": -1})"));
    EXPECT_EQ (request ("pasteMidi", json (R"({"midiContent": null})"))["error"].toString(), "No MIDI content to paste.");
}

TEST_F (DravikHost, PastedNotesAreTiedOverEveryBarLineTheyCross)
{
    // Bars 2 to 4 are 1024 ticks long; bar 7 is 768.
    const auto* allPasted = R"({"success": true, "notesLeftOut": 0, "notesCutShort": 0})";
    // Each note is [start, pitch, duration, velocity, voice], with the start counted from the
    // paste position. From tick 512 of bar 2, a note of 1536 ticks fills the remaining 512, tied,
    // and then the 1024 of bar 3, untied because it ends there. Bar 8 is the last, so a note of
    // 2048 from its middle keeps 512 and counts as cut short, while one starting 1024 later has no
    // bar and counts as left out.
    const struct
    {
        const char* name;
        int bar, position;
        const char* notes;
        const char* expected;
        const char* reply;
    } cases[] = {
        { "one bar line", 2, 512, "[[0, 60, 1536, 90, 1]]", "2@512+512:60~ v1|3@0+1024:60 v1", allPasted },
        { "two bar lines", 2, 512, "[[0, 60, 2560, 90, 1]]", "2@512+512:60~ v1|3@0+1024:60~ v1|4@0+1024:60 v1", allPasted },
        { "inside one bar", 3, 0, "[[256, 64, 256, 90, 2], [0, 62, 128, 90, 1]]", "3@0+128:62 v1|3@256+256:64 v2", allPasted },
        // What the score has no room for is counted for the user, never dropped without a word.
        { "past the last bar", 8, 512, "[[0, 67, 2048, 90, 1]]", "8@512+512:67 v1",
          R"({"success": true, "notesLeftOut": 0, "notesCutShort": 1})" },
        { "after the end", 8, 512, "[[0, 67, 256, 90, 1], [1024, 69, 256, 90, 1]]", "8@512+256:67 v1",
          R"({"success": true, "notesLeftOut": 1, "notesCutShort": 0})" },
    };
    for (const auto& c : cases)
    {
        // The score is opened anew for each case, so that notes pasted by an earlier case cannot
        // show up in a later one.
        openQuartet (juce::JSON::parse ("{\"staves\": [1], \"firstBar\": " + juce::String (c.bar) + ", \"lastBar\": "
                                        + juce::String (c.bar) + ", \"startPos\": " + juce::String (c.position) + ", \"endPos\": -1}"));
        // The total stays at 64 ticks while the notes run up to 2560, so the expected texts also
        // show that the total does not limit a note's length.
        const auto reply = request ("pasteMidi", juce::JSON::parse (R"({"midiContent": {"totalTicks": 64, "staffList": [{"relativeStaffIndex": 0, "noteList": )"
                                                                    + juce::String (c.notes) + "}]}}"));
        EXPECT_EQ (juce::JSON::toString (reply, true), juce::String (c.reply)) << c.name;
        auto notes = notesOf (1);
        // These two are the flute's own notes, in bars 1 and 5. Taking them out leaves just what
        // was pasted.
        notes.removeString ("1@0+1024:77 v1");
        notes.removeString ("5@0+1024:79 v1");
        EXPECT_EQ (notes.joinIntoString ("|"), juce::String (c.expected)) << c.name;
    }
}

TEST_F (DravikHost, APasteClearsItsSpanOnEveryTargetStaffAndSkipsStavesBelowTheScore)
{
    // From the start of bar 5, 2048 ticks cover bars 5 and 6. The viola's 55 in bar 6 and the
    // cello's 48 in bar 5 are cleared, while the cello's 43 in bar 7 lies outside the span and
    // stays. Relative staff 2 would be staff 5 of a four-staff score, so its note is counted as
    // left out.
    openQuartet (json (R"({"staves": [3], "firstBar": 5, "lastBar": 5, "startPos": 0, "endPos": -1})"));
    const auto reply = request ("pasteMidi", json (R"({"midiContent": {"totalTicks": 2048, "staffList": [
        {"relativeStaffIndex": 0, "noteList": [[1024, 57, 512, 80, 1]]},
        {"relativeStaffIndex": 1, "noteList": [[0, 36, 256, 80, 1]]},
        {"relativeStaffIndex": 2, "noteList": [[0, 24, 256, 80, 1]]}]}})"));
    EXPECT_EQ (juce::JSON::toString (reply, true), R"({"success": true, "notesLeftOut": 1, "notesCutShort": 0})");
    EXPECT_EQ (notesOf (3).joinIntoString ("|"), "6@0+512:57 v1");
    EXPECT_EQ (notesOf (4).joinIntoString ("|"), "5@0+256:36 v1|7@0+768:43 v1");
    // Five matches the violin's pots in the fetch test: two in bar 5, one in bar 6 and two in bar
    // 7.
    EXPECT_EQ (notesOf (2).size(), 5) << "the staff above the anchor was touched";
}
} // namespace
