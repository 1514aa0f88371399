// Chord symbols and lyrics: the kit's checks of each entry, and what the host writes into the
// stand-in's score, including the names and syllables it refuses.
#include "JsonShape.h"
#include "NvkCommandFixture.h"

#include "products/nvk/commands/CommandTable.h"
#include "products/nvk/commands/ToolSchemas.h"

namespace
{
using namespace nvk::test;

// Two routes lead into the code under test. outcome, checkTable, normalised and runOne start with
// the kit's validateCommandBatch, so their commands use 'position' and 'duration' in quarters;
// hostOutcome skips the kit, so its commands must already be in the form the kit sends, with 'pos'
// and 'dur' in units of 256 to the quarter. Every test must call openScore first, because the
// kit's checks read the context it fills.
class NvkChordsAndLyrics : public NvkCommands
{
protected:
    /** Five staves of ten bars, bar 3 in 3/4; optionally staves 3 to 5 selected in bars 1-2. */
    void openScore (bool withSelection = false)
    {
        // Staff numbers count from 1 in this order, so staff 1 is Flute, staff 3 is Clarinet and
        // staff 6 is the first that does not exist.
        auto score = plainScore (10, { "Flute", "Oboe", "Clarinet", "Bassoon", "Horn" });
        // Index 2 is bar 3, and 768 is three quarters of 256 units. The tests rely on this one
        // shorter bar: position 3 is 3 * 256 = 768, which lies outside bar 3 but would still fit
        // in bar 1.
        score["bars"].getArray()->set (2, 768);
        if (withSelection)
            score.getDynamicObject()->setProperty ("selection", json ("{'staves': [3, 4, 5], 'firstBar': 1, 'lastBar': 2}"));
        // The score must be complete by now, since open also reads the context back through the
        // kit; a later change to this variable would reach neither. The inherited open still calls
        // the base's openScore, which takes a score, and not this overload, which merely hides it.
        open (score);
    }

    /** The first command of a valid batch, normalised. */
    juce::var normalised (const juce::String& command) const
    {
        // The brackets make a batch of one, so the argument is a bare command object. A refused
        // command fails the expectation but does not stop the test; the caller then gets a void
        // value, whose properties also read as void.
        const auto batch = nvk::validateCommandBatch (json ("[" + command + "]"), context);
        EXPECT_TRUE (batch.ok) << batch.error;
        return batch.ok ? batch.commands[0] : juce::var();
    }

    /** The host's result of one command sent straight to the plug-in, as "ok: summary" or "failed: error". */
    juce::String hostOutcome (const juce::String& command)
    {
        // execute sends the JSON without validateCommandBatch, so the host meets entries the kit
        // would have refused, such as bar 40 of a ten-bar score, and has to apply its own
        // defaults.
        const auto result = ov::test::elementAt (execute (json ("[" + command + "]"))["results"], 0);
        // A reply without a result reads as void, hence as not successful, and comes out as
        // "failed: " with no text after it.
        return (bool) result["success"] ? "ok: " + result["summary"].toString() : "failed: " + result["error"].toString();
    }
};

/** A command with count entries made of one JSON entry text. */
juce::String repeated (const juce::String& head, const juce::String& entry, int count)
{
    // The head must end right after the list's name and colon, because the opening bracket is
    // added here. The result is a whole batch with its outer brackets, so it suits outcome and
    // validateCommandBatch but not normalised or runOne, which add their own.
    juce::StringArray entries;
    for (int i = 0; i < count; ++i)
        entries.add (entry);
    return "[{" + head + "[" + entries.joinIntoString (", ") + "]}]";
}
} // namespace

TEST_F (NvkChordsAndLyrics, ChordEntriesAreCheckedAndDescribed)
{
    // Nothing may be selected here: the last row gives no staff and expects the error that neither
    // a staff nor a selection was found.
    openScore();
    // The rows only validate and describe, so none changes the score and their order is free.
    // Position 3.75 passes in bar 1 and 4 does not. The two long names have 20 and 21 characters,
    // and the same 20 followed by a backslash pass again, as the backslash is removed before
    // counting. Unknown display "Both" is reported only when the entries are right: with position
    // 9 as well, the position error comes first.
    checkTable ({
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'instrument', 'chords': [{'bar': 1, 'position': 0, 'name': 'C'}, "
          "{'bar': 2, 'position': 0, 'name': ' G/B '}]}]",
          "Add chord symbols C, G/B on Flute (bars 1-2)" },
        { "[{'type': 'addChordSymbols', 'staffNum': 2, 'display': 'both', 'chords': [{'bar': 1, 'position': 3.75, 'name': 'Am7'}]}]",
          "Add chord symbols Am7 on Oboe (bar 1), with chord diagrams" },
        { "[{'type': 'addChordSymbols', 'staffNum': 2, 'display': 'diagram', 'chords': [{'bar': 4, 'position': 2, 'name': 'D/F#'}]}]",
          "Add chord symbols D/F# on Oboe (bar 4), as chord diagrams only" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 1, 'position': 0, 'name': 'C'}, "
          "{'bar': 1, 'position': 4, 'name': 'G'}]}]",
          "Command 1 (addChordSymbols): chord 2: position is outside bar 1" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 3, 'position': 3, 'name': 'G'}]}]",
          "Command 1 (addChordSymbols): chord 1: position is outside bar 3" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 3, 'position': -0.5, 'name': 'G'}]}]",
          "Command 1 (addChordSymbols): chord 1: position is outside bar 3" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 0, 'position': 0, 'name': 'G'}]}]",
          "Command 1 (addChordSymbols): chord 1: bar 0 is out of range" },
        { "[{'type': 'addChordSymbols', 'barNumbering': 'internal', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 11, "
          "'position': 0, 'name': 'G'}]}]",
          "Command 1 (addChordSymbols): chord 1: bar 11 is out of range" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 11, 'position': 0, 'name': 'G'}]}]",
          "Command 1 (addChordSymbols): chord 1: printed bar 11 does not exist in the score (see printedBarRuns)" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 1, 'position': 0, 'name': 'Abmaj7sus4add9b13#11'}]}]",
          "Add chord symbols Abmaj7sus4add9b13#11 on Flute (bar 1)" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 1, 'position': 0, 'name': 'Abmaj7sus4add9b13#11x'}]}]",
          "Command 1 (addChordSymbols): chord 1: give a chord name of 1 to 20 characters; never leave it empty or ask the user: read the "
          "selected staves with getNotes and name the harmony" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 1, 'position': 0, 'name': '   '}]}]",
          "Command 1 (addChordSymbols): chord 1: give a chord name of 1 to 20 characters; never leave it empty or ask the user: read the "
          "selected staves with getNotes and name the harmony" },
        // A backslash is the host's formatting code: it never reaches the score and never counts.
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 1, 'position': 0, 'name': '\\\\\\\\'}]}]",
          "Command 1 (addChordSymbols): chord 1: give a chord name of 1 to 20 characters; never leave it empty or ask the user: read the "
          "selected staves with getNotes and name the harmony" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 1, 'position': 0, 'name': 'Abmaj7sus4add9b13#11\\\\'}]}]",
          "Add chord symbols Abmaj7sus4add9b13#11 on Flute (bar 1)" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'Both', 'chords': [{'bar': 1, 'position': 0, 'name': 'C'}]}]",
          "Command 1 (addChordSymbols): unknown display \"Both\"" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'Both', 'chords': [{'bar': 1, 'position': 9, 'name': 'C'}]}]",
          "Command 1 (addChordSymbols): chord 1: position is outside bar 1" },
        { "[{'type': 'addChordSymbols', 'staffNum': 6, 'display': 'text', 'chords': [{'bar': 1, 'position': 0, 'name': 'C'}]}]",
          "Command 1 (addChordSymbols): staff 6 does not exist" },
        { "[{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': []}]", "Command 1 (addChordSymbols): no chords given" },
        { "[{'type': 'addChordSymbols', 'staffNum': null, 'display': 'text', 'chords': [{'bar': 1, 'position': 0, 'name': 'C'}]}]",
          "Command 1 (addChordSymbols): no staves given and nothing is selected; list staffNums explicitly (every staffNum in staffList "
          "for the whole score)" },
    });
    const auto head = juce::String ("'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': ");
    const auto chord = juce::String ("{'bar': 1, 'position': 0, 'name': 'C'}");
    const auto most = nvk::validateCommandBatch (json (repeated (head, chord, 200)), context);
    // Stops the test here on a refusal, so that the next line never reads the first command of a
    // failed batch.
    ASSERT_TRUE (most.ok) << most.error;
    // All the entries are identical, so the size also shows that repeated chords at one position
    // are kept and not merged.
    EXPECT_EQ (most.commands[0]["chords"].size(), 200);
    EXPECT_EQ (outcome (repeated (head, chord, 201)), "Command 1 (addChordSymbols): too many chords (maximum 200 per command)");
}

TEST_F (NvkChordsAndLyrics, ChordsWithoutAStaffGoOnTheTopSelectedStaff)
{
    // Staves 3 to 5 are selected, so a null staffNum has to become 3.
    openScore (true);
    // The chords are deliberately given out of order, bar 2 before bar 1. The normalised command
    // keeps that order, while fromBar and toBar still come out as the lowest and highest bar, 1
    // and 2.
    const auto command = normalised ("{'type': 'addChordSymbols', 'staffNum': null, 'display': 'instrument', 'chords': "
                                     "[{'bar': 2, 'position': 1, 'name': 'F'}, {'bar': 1, 'position': 0, 'name': 'C\\\\'}]}");
    // Comparing the JSON text checks the order of the properties as well as their values, and
    // fails on any extra property. Position 1 has become pos 256, and the backslash after the C is
    // gone.
    EXPECT_EQ (juce::JSON::toString (command, true),
               juce::JSON::toString (json ("{'type': 'addChordSymbols', 'staffNum': 3, 'display': 'instrument', 'chords': "
                                           "[{'bar': 2, 'pos': 256, 'name': 'F'}, {'bar': 1, 'pos': 0, 'name': 'C'}], "
                                           "'fromBar': 1, 'toBar': 2}"), true));
}

TEST_F (NvkChordsAndLyrics, SyllablesAreCleanedAndGivenTheirDefaults)
{
    openScore();
    // The syllable is left open at bar 1, position 1; each case supplies its remaining properties
    // and the loop closes the brackets. No voice is given, so the default is tested too.
    const auto head = juce::String ("{'type': 'addLyrics', 'staffNum': 2, 'syllables': [{'bar': 1, 'position': 1, ");
    // Hyphens and blanks are stripped from the end, but the hyphen inside "well-known" stays. A
    // missing duration becomes 256, a quarter, and a missing or null endOfWord becomes true.
    // Lengths never fall below one unit: 0.001 * 256 is about 0.26 and gives 1, as does 0. The
    // last text has exactly the 50 characters allowed.
    const std::pair<const char*, const char*> cases[] = {
        { "'duration': 1, 'text': 'Hap', 'endOfWord': false", "Hap 256 false" },
        { "'duration': 1, 'text': 'py-', 'endOfWord': true", "py 256 true" },
        { "'duration': 0.5, 'text': ' py - - '", "py 128 true" },
        { "'text': 'well-known', 'endOfWord': null", "well-known 256 true" },
        { "'duration': 0.001, 'text': '\\\\ah'", "ah 1 true" },
        { "'duration': 0, 'text': 'ah'", "ah 1 true" },
        { "'duration': 1, 'text': '12345678901234567890123456789012345678901234567890'",
          "12345678901234567890123456789012345678901234567890 256 true" },
    };
    for (auto [entry, expected] : cases)
    {
        const auto command = normalised (head + entry + "}]}");
        const auto syllable = ov::test::elementAt (command["syllables"], 0);
        // endOfWord goes through JSON because a boolean's toString gives 1 or 0; this way the text
        // reads true or false, and a number in its place would fail.
        EXPECT_EQ (syllable["text"].toString() + " " + syllable["dur"].toString() + " " + juce::JSON::toString (syllable["endOfWord"]),
                   expected) << entry;
        EXPECT_EQ ((int) command["voice"], 1) << entry;
        EXPECT_EQ ((int) syllable["pos"], 256) << entry;
    }
}

TEST_F (NvkChordsAndLyrics, LyricCommandsAreCheckedAndDescribed)
{
    openScore();
    // Shared by the rows whose second syllable is bad; the first is valid, so the number shows
    // that entries are counted from 1. The table keeps only pointers into this string, so it must
    // outlive the checkTable call.
    const auto textError = juce::String ("Command 1 (addLyrics): syllable 2: text must have 1 to 50 characters");
    // The three text errors come from a lone hyphen and a lone backslash, both empty once cleaned,
    // and from 51 characters. A plain string in place of the list counts as no syllables.
    checkTable ({
        { "[{'type': 'addLyrics', 'staffNum': 1, 'voice': 2, 'syllables': [{'bar': 4, 'position': 0, 'duration': 1, 'text': 'Hap', "
          "'endOfWord': false}, {'bar': 5, 'position': 0, 'duration': 1, 'text': 'py', 'endOfWord': true}]}]",
          "Add 2 lyric syllable(s) on Flute (bars 4-5)" },
        { "[{'type': 'addLyrics', 'staffNum': 1, 'voice': 4, 'syllables': [{'bar': 4, 'position': 0, 'text': 'la'}]}]",
          "Add 1 lyric syllable(s) on Flute (bar 4)" },
        { "[{'type': 'addLyrics', 'staffNum': 1, 'voice': 0, 'syllables': [{'bar': 4, 'position': 0, 'text': 'la'}]}]",
          "Command 1 (addLyrics): voice must be between 1 and 4" },
        { "[{'type': 'addLyrics', 'staffNum': 1, 'voice': 5, 'syllables': [{'bar': 4, 'position': 0, 'text': 'la'}]}]",
          "Command 1 (addLyrics): voice must be between 1 and 4" },
        { "[{'type': 'addLyrics', 'staffNum': 7, 'voice': 1, 'syllables': [{'bar': 4, 'position': 0, 'text': 'la'}]}]",
          "Command 1 (addLyrics): staff 7 does not exist" },
        { "[{'type': 'addLyrics', 'staffNum': 1, 'voice': 1, 'syllables': []}]", "Command 1 (addLyrics): no syllables given" },
        { "[{'type': 'addLyrics', 'staffNum': 1, 'voice': 1, 'syllables': 'la la'}]", "Command 1 (addLyrics): no syllables given" },
        { "[{'type': 'addLyrics', 'staffNum': 1, 'syllables': [{'bar': 4, 'position': 0, 'text': 'la'}, {'bar': 4, 'position': 1, "
          "'text': '-'}]}]",
          textError.toRawUTF8() },
        { "[{'type': 'addLyrics', 'staffNum': 1, 'syllables': [{'bar': 4, 'position': 0, 'text': 'la'}, {'bar': 4, 'position': 1, "
          "'text': '\\\\'}]}]",
          textError.toRawUTF8() },
        { "[{'type': 'addLyrics', 'staffNum': 1, 'syllables': [{'bar': 4, 'position': 0, 'text': 'la'}, {'bar': 4, 'position': 1, "
          "'text': '123456789012345678901234567890123456789012345678901'}]}]",
          textError.toRawUTF8() },
        { "[{'type': 'addLyrics', 'staffNum': 1, 'syllables': [{'bar': 3, 'position': 3, 'text': 'la'}]}]",
          "Command 1 (addLyrics): syllable 1: position is outside bar 3" },
    });
    const auto head = juce::String ("'type': 'addLyrics', 'staffNum': 1, 'syllables': ");
    const auto syllable = juce::String ("{'bar': 1, 'position': 0, 'text': 'la'}");
    // The limit counts entries, not distinct places: 500 copies of one syllable at one position
    // pass, and the description names just bar 1.
    EXPECT_EQ (outcome (repeated (head, syllable, 500)), "Add 500 lyric syllable(s) on Flute (bar 1)");
    EXPECT_EQ (outcome (repeated (head, syllable, 501)), "Command 1 (addLyrics): too many syllables (maximum 500 per command)");
}

TEST_F (NvkChordsAndLyrics, LyricsAreWrittenWithTheirWordEndsAndVoice)
{
    openScore();
    // The last syllable starts at 512 in a bar of 768, so the kit accepts it; its end, 512 + 512 =
    // 1024, is past the barline, and only the host checks that.
    EXPECT_EQ (runOne ("{'type': 'addLyrics', 'staffNum': 2, 'voice': 2, 'syllables': ["
                       "{'bar': 1, 'position': 0, 'duration': 0.75, 'text': 'Hap', 'endOfWord': false},"
                       "{'bar': 1, 'position': 0.75, 'duration': 0.25, 'text': 'py', 'endOfWord': true},"
                       "{'bar': 1, 'position': 1, 'duration': 1, 'text': 'birth-', 'endOfWord': false},"
                       "{'bar': 1, 'position': 2, 'duration': 2, 'text': 'day'},"
                       "{'bar': 3, 'position': 2, 'duration': 2, 'text': 'to'}]}"),
               "Added 4 lyric syllable(s) on Oboe; Sibelius refused 1 syllable(s).")
        << "the host refuses the syllable that overruns the 3/4 bar, adds the rest and the reply says so";
    EXPECT_EQ (objectsOn (2, "LyricItem", "text"), "1@0:Hap 1@192:py 1@256:birth 1@512:day");
    // Type 0 marks a syllable inside a word and 1 the end of one. "day" gave no endOfWord and
    // still gets 1, through the kit's default.
    EXPECT_EQ (objectsOn (2, "LyricItem", "syllableType"), "1@0:0 1@192:1 1@256:0 1@512:1");
    EXPECT_EQ (objectsOn (2, "LyricItem", "duration"), "1@0:192 1@192:64 1@256:256 1@512:512");
    EXPECT_EQ (objectsOn (2, "LyricItem", "voice"), "1@0:2 1@192:2 1@256:2 1@512:2");
    // Nothing may spill onto a staff the command did not name.
    EXPECT_EQ (objectsOn (1, "LyricItem", "text"), "");
}

TEST_F (NvkChordsAndLyrics, ChordSymbolsAreWrittenInEachFormAndUnknownNamesReported)
{
    // The dump leaves out the default, instrument-dependent form.
    const std::pair<const char*, const char*> visibility[] = { { "instrument", "" }, { "text", "1" }, { "diagram", "2" }, { "both", "3" } };
    for (auto [display, shown] : visibility)
    {
        // A fresh score for each form; otherwise the chords of the previous round would show up in
        // the dumps below.
        openScore();
        // Hxyz and Q7 pass the kit, which does not judge whether a name is a real chord. The host
        // skips them, lists them in the summary and still reports success, because two others were
        // added.
        EXPECT_EQ (runOne ("{'type': 'addChordSymbols', 'staffNum': 1, 'display': '" + juce::String (display) + "', 'chords': ["
                           "{'bar': 1, 'position': 0, 'name': 'C'}, {'bar': 1, 'position': 1, 'name': 'Hxyz'}, "
                           "{'bar': 1, 'position': 2, 'name': 'G/B'}, {'bar': 2, 'position': 0, 'name': 'Q7'}]}"),
                   "Added 2 chord symbol(s); Sibelius did not recognise Hxyz, Q7.");
        EXPECT_EQ (objectsOn (1, "GuitarFrame", "name"), "1@0:C 1@512:G/B") << display;
        // For the default form the property is missing from the dump and reads as empty text, so
        // the expected string is "1@0: 1@512:".
        EXPECT_EQ (objectsOn (1, "GuitarFrame", "visibleComponents"), "1@0:" + juce::String (shown) + " 1@512:" + shown) << display;
    }
}

TEST_F (NvkChordsAndLyrics, TheHostReportsWhatItCouldNotAdd)
{
    openScore();
    // An unrecognised name is listed in the error, but a chord in a bar that does not exist is
    // not, hence the empty brackets. In the syllable case, 700 + 256 = 956 overruns the 768 of bar
    // 3. Entries without 'pos', 'dur' or 'display' test the host's own defaults.
    const std::pair<const char*, const char*> cases[] = {
        { "{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 1, 'pos': 0, 'name': 'Hxyz'}, "
          "{'bar': 2, 'pos': 0, 'name': 'Q'}]}",
          "failed: Sibelius could not create any of the chord symbols (Hxyz, Q)." },
        { "{'type': 'addChordSymbols', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 40, 'pos': 0, 'name': 'C'}]}",
          "failed: Sibelius could not create any of the chord symbols ()." },
        { "{'type': 'addChordSymbols', 'staffNum': 6, 'display': 'text', 'chords': [{'bar': 1, 'pos': 0, 'name': 'C'}]}",
          "failed: Staff 6 does not exist." },
        { "{'type': 'addChordSymbols', 'staffNum': 1, 'chords': [{'bar': 1, 'name': 'C'}, {'bar': 40, 'name': 'D'}]}",
          "ok: Added 1 chord symbol(s) on Flute." },
        { "{'type': 'addLyrics', 'staffNum': 1, 'syllables': [{'bar': 40, 'pos': 0, 'text': 'la'}, {'bar': 3, 'pos': 700, 'dur': 256, "
          "'text': 'la'}]}",
          "failed: No lyrics could be added." },
        { "{'type': 'addLyrics', 'staffNum': 0, 'syllables': [{'bar': 1, 'text': 'la'}]}", "failed: Staff 0 does not exist." },
        { "{'type': 'addLyrics', 'staffNum': 1, 'syllables': [{'bar': 2, 'text': 'la'}]}", "ok: Added 1 lyric syllable(s) on Flute." },
    };
    // All cases run on one score, so the dumps below show both that the successful commands wrote
    // their objects and that the failed ones left nothing behind.
    for (auto [command, expected] : cases)
        EXPECT_EQ (hostOutcome (command), expected) << command;
    EXPECT_EQ (objectsOn (1, "GuitarFrame", "name"), "1@0:C");
    EXPECT_EQ (objectsOn (1, "LyricItem", "duration"), "2@0:256") << "a syllable without a length lasts a quarter";
}

TEST (NvkChordAndLyricSchemas, EntriesAreObjectsWithFractionalPositions)
{
    // "name:type" of each property, an object list's items in brackets; every property is required.
    std::function<juce::String (const juce::var&)> shape = [&shape] (const juce::var& schema)
    {
        juce::StringArray parts;
        for (auto& p : schema["properties"].getDynamicObject()->getProperties())
        {
            // A property that may be null has a list of two types, shown as "integer|null"; the
            // others have a single type name.
            const auto type = p.value["type"];
            auto text = p.name.toString() + ":" + (type.isArray() ? type[0].toString() + "|" + type[1].toString() : type.toString());
            // Only lists of objects have an item type of "object", so the recursion ends at plain
            // properties. The nested call also applies the check of required properties to the
            // items.
            if (p.value["items"]["type"] == "object")
                text << "[" << shape (p.value["items"]) << "]";
            parts.add (text);
        }
        // This compares counts, not names: as many required entries as properties.
        EXPECT_EQ (schema["required"].size(), parts.size());
        return parts.joinIntoString (" ");
    };
    // The order of the properties is part of the expectation. Only the chord command lets staffNum
    // be null, which matches its fallback to the selection; lyrics must name a staff.
    const std::pair<const char*, const char*> cases[] = {
        { "addChordSymbols", "type:string barNumbering:string staffNum:integer|null display:string "
                             "chords:array[bar:integer position:number name:string]" },
        { "addLyrics", "type:string barNumbering:string staffNum:integer voice:integer "
                       "syllables:array[bar:integer position:number duration:number text:string endOfWord:boolean]" },
    };
    for (auto [name, expected] : cases)
    {
        const auto* spec = nvk::findCommandSpec (name);
        // Leaves the test before a missing spec is dereferenced, which also covers the unchecked
        // lookup after the loop.
        ASSERT_NE (spec, nullptr) << name;
        EXPECT_EQ (shape (nvk::commandSchema (*spec)), expected);
    }
    EXPECT_EQ (juce::JSON::toString (nvk::commandSchema (*nvk::findCommandSpec ("addChordSymbols"))["properties"]["display"]["enum"], true),
               "[\"instrument\", \"text\", \"diagram\", \"both\"]");
}
