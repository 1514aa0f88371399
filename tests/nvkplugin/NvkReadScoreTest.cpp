// The read tools end to end: the kit builds the request from the model's arguments and the score
// context, the host plug-in reads the stand-in's score, and the kit formats the reply for the model.
#include "JsonShape.h"
#include "NvkPluginHost.h"

#include "products/nvk/ActionGetScoreContext.h"
#include "products/nvk/ActionReadScore.h"
#include "products/nvk/commands/ReadTools.h"
#include "products/nvk/commands/ScoreContext.h"

namespace
{
using namespace nvk::test;

class NvkReadScore : public NvkPluginHost
{
protected:
    void SetUp() override { openScore (fixtureScore ("reads-score.json")); }

    // Fetches the context anew on each call and labels it in place, so a score opened halfway
    // through a test is the one the next read works from.
    juce::var labelledContext()
    {
        nvk::ActionGetScoreContext action;
        auto context = request (action);
        nvk::labelContext (context);
        return context;
    }

    /** What the model reads for a read tool called with these arguments. */
    juce::var read (const juce::String& tool, const juce::String& arguments)
    {
        const auto context = labelledContext();
        const auto args = json (arguments);
        juce::String error;
        const auto payload = nvk::buildReadToolRequest (tool, args, context, error);
        // A complaint from the request builder fails the test but does not stop it: the payload is
        // still sent. read() therefore suits arguments that are meant to pass the kit's checks.
        EXPECT_EQ (error, juce::String());
        nvk::ActionReadScore action;
        const auto text = nvk::formatReadResult (tool, request (action, payload), args, context);
        // Kept for failure messages, since an answer of the form "Error: ..." is not JSON and
        // would leave nothing to see in the parsed result.
        lastText = text;
        return juce::JSON::parse (text);
    }

    juce::String lastText;
};

// index is a place in the result's list of staves, counted from 0, and not a staff number.
juce::StringArray notesOf (const juce::var& result, int index = 0)
{
    juce::StringArray lines;
    for (auto& line : ov::test::elementsOf (ov::test::elementAt (result["staves"], index)["notes"]))
        lines.add (line.toString());
    return lines;
}

/** A score of 100 bars whose first staff holds sixteen notes and nine texts in every bar. */
juce::var crowdedScore()
{
    auto score = plainScore (100);
    // The pointer reaches the array that score itself holds, so the objects added below end up in
    // the returned score.
    auto* objects = score["staves"][0]["objects"].getArray();
    // Sixteen notes of 64 ticks fill each 1024-tick bar. Over 100 bars that makes 1600 notes and
    // 900 texts, both past the limits of 1500 and 800 that the long reads are checked against.
    for (int bar = 1; bar <= 100; ++bar)
        for (int i = 0; i < 16; ++i)
        {
            objects->add (json ("{'bar': " + juce::String (bar) + ", 'type': 'NoteRest', 'position': " + juce::String (i * 64)
                                + ", 'duration': 64, 'notes': [{'pitch': 72}]}"));
            if (i < 9)
                objects->add (json ("{'bar': " + juce::String (bar) + ", 'type': 'Text', 'position': " + juce::String (i * 64)
                                    + ", 'styleId': 'text.staff.technique', 'text': 'pizz.'}"));
        }
    return score;
}
} // namespace

TEST_F (NvkReadScore, AChordIsListedWithPrintedBarPositionDurationVoiceAndPitches)
{
    // A note line reads bar|position|duration|voice|pitches, with position and duration in quarter
    // notes: 384 ticks / 256 = 1.5, and 85 / 256 is printed as 0.332. The bar is the printed
    // number, followed by "/i" and the internal one where the two differ. The pickup shifts the
    // numbering by one, so internal bar 6 is "5/i6".
    const auto result = read ("getNotes", "{'barNumbering': 'internal', 'fromBar': 6, 'toBar': 7, 'staffNums': [1]}");
    EXPECT_EQ (ov::test::elementAt (result["staves"], 0)["instrument"].toString(), "Flute");
    const auto lines = notesOf (result);
    EXPECT_TRUE (lines.contains ("5/i6|1.5|1|v1|C4 E4")) << lastText;
    EXPECT_TRUE (lines.contains ("5/i6|0|1.5|v1|rest")) << lastText;
    // A triplet eighth lasts 85 ticks.
    EXPECT_TRUE (lines.contains ("6/i7|0|0.332|v1|G4")) << lastText;
    // Both fields are left out, not set to false or empty, when something was found and no limit
    // was reached.
    EXPECT_FALSE (result.hasProperty ("hint"));
    EXPECT_FALSE (result.hasProperty ("truncated"));
}

TEST_F (NvkReadScore, SignaturesAreReadToTheLastBarWhateverToBarSays)
{
    // The score has 40 bars, yet 999 raises no range error here, whereas the host refuses a note
    // read that runs past the last bar.
    const auto result = read ("getSignatures", "{'barNumbering': 'internal', 'fromBar': null, 'toBar': 999}");
    // Asserted, not just expected, because the elements are indexed below.
    ASSERT_EQ (result["changes"].size(), 2) << lastText;
    // The pickup: one quarter of a 3/4 bar.
    EXPECT_EQ (juce::JSON::toString (result["changes"][0], true),
               juce::JSON::toString (json ("{'bar': '1', 'key': 'G (major, 1 sharps; negative = flats)', 'time': '3/4', 'barLength': 1}"), true));
    // The first full bar gets an entry of its own: its length is 3 quarters after the pickup's 1.
    EXPECT_EQ (result["changes"][1]["bar"].toString(), "1/i2");
    EXPECT_EQ ((int) result["changes"][1]["barLength"], 3);
    ASSERT_EQ (result["tempoMarks"].size(), 1) << lastText;
    EXPECT_EQ (result["tempoMarks"][0]["text"].toString(), "Allegro");
    EXPECT_GT ((double) result["tempoMarks"][0]["bpm"], 0.0);
}

TEST_F (NvkReadScore, TextObjectsListSystemObjectsFirst)
{
    // Only staff 1 is asked for, and the system staff's objects are listed all the same.
    const auto result = read ("getTextObjects", "{'barNumbering': 'internal', 'fromBar': 1, 'toBar': 3, 'staffNums': [1]}");
    juce::StringArray seen;
    // A field the item does not have turns into an empty text, so a plain text ends in "|" and the
    // hairpin, which has no text but an end bar, shows "||". Joining the lines makes the order
    // part of the check.
    for (auto& item : ov::test::elementsOf (result["items"]))
        seen.add (item["staff"].toString() + "|" + item["bar"].toString() + "|" + item["kind"].toString() + "|"
                  + item["text"].toString() + "|" + item["endBar"].toString());
    EXPECT_EQ (seen.joinIntoString ("\n"), juce::StringArray ({ "system|1|text|Allegro|", "system|2/i3|text|solo|",
                                                                "Flute (1)|1|text|dolce|", "Flute (1)|1/i2|crescendo hairpin||2/i3" })
                                                .joinIntoString ("\n"))
        << lastText;
}

TEST_F (NvkReadScore, AReadOfTheEmptySelectionHintsAtTheWholeScoreOnlyWhenItCoveredTheSelection)
{
    // Null bars and an empty staff list stand for the selection stored in the score, here internal
    // bars 3 and 4.
    const auto selected = read ("getNotes", "{'barNumbering': 'internal', 'fromBar': null, 'toBar': null, 'staffNums': []}");
    EXPECT_EQ (notesOf (selected).joinIntoString (" "), "2/i3|0|3|v1|rest 3/i4|0|3|v1|rest");
    EXPECT_FALSE (selected.hasProperty ("hint")) << "bar rests are found";

    // The selection is moved to bars 30 and 31 of staff 1, which hold no text objects. The read
    // then comes back empty merely because of where it looked, which is the case the hint is for.
    auto score = fixtureScore ("reads-score.json");
    score["selection"].getDynamicObject()->setProperty ("staves", juce::Array<juce::var> { 1 });
    score["selection"].getDynamicObject()->setProperty ("firstBar", 30);
    score["selection"].getDynamicObject()->setProperty ("lastBar", 31);
    openScore (score);
    const auto texts = read ("getTextObjects", "{'barNumbering': 'internal', 'fromBar': null, 'toBar': null, 'staffNums': []}");
    EXPECT_EQ (texts["hint"].toString(),
               "Nothing found, but only the selected bars 29/i30-30/i31 were read. For the whole score (all, every, whenever, "
               "wherever, in the score) read again with barNumbering \"internal\", fromBar 1, toBar 40 and every staffNum.");
    // The same two bars, now named outright, are just as empty but bring no hint: the caller chose
    // that range, so nothing suggests a wider one was meant.
    const auto explicitBars = read ("getTextObjects", "{'barNumbering': 'internal', 'fromBar': 30, 'toBar': 31, 'staffNums': []}");
    EXPECT_EQ (explicitBars["items"].size(), 0);
    EXPECT_FALSE (explicitBars.hasProperty ("hint"));
}

TEST_F (NvkReadScore, LongReadsStopAtTheirLimits)
{
    openScore (crowdedScore());
    const auto notes = read ("getNotes", "{'barNumbering': 'internal', 'fromBar': 1, 'toBar': 100, 'staffNums': [1]}");
    // 1500 is no multiple of the 16 notes in a bar, nor 800 of the 9 texts, so the limits count
    // single objects and can cut a bar in two.
    EXPECT_EQ (notesOf (notes).size(), 1500);
    EXPECT_EQ (notes["truncated"].toString(), "Only the first 1500 notes are listed; read fewer bars at a time.");
    const auto texts = read ("getTextObjects", "{'barNumbering': 'internal', 'fromBar': 1, 'toBar': 100, 'staffNums': [1]}");
    EXPECT_EQ (texts["items"].size(), 800);
    EXPECT_EQ (texts["truncated"].toString(), "Only the first 800 objects are listed; read fewer bars.");
    const auto fewer = read ("getNotes", "{'barNumbering': 'internal', 'fromBar': 1, 'toBar': 2, 'staffNums': [1]}");
    EXPECT_EQ (notesOf (fewer).size(), 32);
    EXPECT_FALSE (fewer.hasProperty ("truncated"));
}

TEST_F (NvkReadScore, TheHostChecksBarsAndToolsItself)
{
    // These arguments go straight to the plug-in, past the kit's request builder. The first gives
    // no toBar, and the "0-0" in its error shows that toBar then takes the value of fromBar.
    const std::pair<const char*, const char*> cases[] = {
        { "{'tool': 'getNotes', 'fromBar': 0, 'staffNums': [1]}", "Bars 0-0 are out of range (score has 40 bars)." },
        { "{'tool': 'getNotes', 'fromBar': 39, 'toBar': 41, 'staffNums': [1]}", "Bars 39-41 are out of range (score has 40 bars)." },
        { "{'tool': 'getChords', 'fromBar': 1}", "Unknown read tool: getChords" },
    };
    for (auto [argument, error] : cases)
    {
        // The refusal is an ordinary reply with success false, so the call itself counts as
        // completed and the check inside call() still holds.
        const auto reply = call ("readScore", json (argument));
        EXPECT_FALSE ((bool) reply["success"]) << argument;
        EXPECT_EQ (reply["error"].toString(), error);
        const auto text = nvk::formatReadResult ("getNotes", reply, json ("{}"), labelledContext());
        EXPECT_EQ (text, "Error: " + juce::String (error));
    }
    // Without fromBar only bar 1 is read; a staff the score lacks gives an empty entry.
    const auto reply = call ("readScore", json ("{'tool': 'getNotes', 'staffNums': [1, 9]}"));
    // A raw note line holds bar, position, duration, voice and pitches, with the times still in
    // ticks. Nothing after the last comma means a rest, here the 256 ticks of the pickup bar.
    EXPECT_EQ (juce::JSON::toString (reply, true),
               juce::JSON::toString (json ("{'success': true, 'staves': [{'staffNum': 1, 'notes': ['1,0,256,1,']}, "
                                           "{'staffNum': 9, 'notes': []}], 'truncated': false}"), true));
}

TEST_F (NvkReadScore, AFailedReadWithoutAnErrorTextSaysTheScoreCouldNotBeRead)
{
    // The error field is there but empty, so a fixed sentence takes its place and the answer does
    // not end after "Error: ".
    const auto text = nvk::formatReadResult ("getNotes", json ("{'success': false, 'error': ''}"), json ("{}"), labelledContext());
    EXPECT_EQ (text, "Error: Sibelius could not read the score.");
}

TEST_F (NvkReadScore, MalformedNoteTextsFromTheHostAreDroppedOrNamedOnlyAsFarAsTheyHold)
{
    // A long run of digits in a tick text, with an exponent past any number, reads as nothing; an
    // exponent just past 2^32 must not wrap round to a small one (3e4294967297 is not 30 ticks).
    const auto digits = "3" + juce::String::repeatedString ("4", 17) + "e" + juce::String::repeatedString ("4", 59) + "84";
    // Traced in order: the impossible pitch pair is dropped and 60:35 stays as C4; "1,256" has too
    // few fields and vanishes; "1,512,256,2" has no pitch field and becomes a rest in voice 2; the
    // last two have unreadable positions, which count as 0, and the lone 64 without a colon is
    // dropped.
    const auto reply = json ("{'success': true, 'staves': [{'staffNum': 1, 'notes': ['1,0,256,1,2147483647:2147483647 60:35', "
                             "'1,256', '1,512,256,2', '1," + digits + ",85,1,60:35 64', '1,3e4294967297,85,1,60:35']}], 'truncated': false}");
    const auto result = juce::JSON::parse (nvk::formatReadResult ("getNotes", reply, json ("{'fromBar': 1}"), labelledContext()));
    EXPECT_EQ (notesOf (result).joinIntoString (" "), "1|0|1|v1|C4 1|2|1|v2|rest 1|0|0.332|v1|C4 1|0|0.332|v1|C4");
}

TEST (NvkLocalReads, TheKitAnswersItsOwnToolsAndRefusesOthers)
{
    // These tools need no score and no host, so no fixture is used. Only the start of each answer
    // is compared, which leaves the entries found free to change.
    EXPECT_TRUE (nvk::runLocalReadTool ("searchInstrumentTypes", json ("{'query': 'piccolo'}")).startsWith ("{\"matches\":["));
    EXPECT_TRUE (nvk::runLocalReadTool ("searchSibeliusHelp", json ("{'query': 'ossia'}")).startsWith ("{\"notes\":["));
    EXPECT_EQ (nvk::runLocalReadTool ("getNotes", json ("{}")), "{\"error\":\"unknown tool \\\"getNotes\\\"\"}");
}
