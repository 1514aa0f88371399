// addInterval and transpose: the kit's checks, normalised fields and descriptions, and what the host
// routines do to the stand-in's score, run through the kit over the socket or sent to the host as they stand.
#include "NvkCommandFixture.h"

namespace
{
using namespace nvk::test;

juce::String keyJson (int bar, int sharps)
{
    return "{'bar': " + juce::String (bar) + ", 'type': 'KeySignature', 'position': 0, 'sharps': " + juce::String (sharps) + ", 'major': true}";
}

class NvkPitchCommands : public NvkCommands
{
protected:
    /** The sharps of every key signature of the system staff, as "bar:sharps". */
    juce::String keys() const
    {
        juce::StringArray texts;
        const auto score = dump();
        if (auto* system = score["system"].getArray())
            for (auto& o : *system)
                if (o["type"] == "KeySignature")
                    texts.add (o["bar"].toString() + ":" + o["sharps"].toString());
        return texts.joinIntoString (" ");
    }
};
} // namespace

TEST_F (NvkPitchCommands, PitchCommandsAreCheckedAndDescribed)
{
    open (plainScore (10, fourWinds));
    checkTable ({
        { "[{'type': 'addInterval', 'staffNums': [1], 'interval': 9, 'direction': 'up', 'fromBar': 1, 'toBar': 2}]",
          "Command 1 (addInterval): interval must be between 2 (second) and 8 (octave)" },
        { "[{'type': 'addInterval', 'staffNums': [1], 'interval': 1, 'direction': 'up', 'fromBar': 1, 'toBar': 2}]",
          "Command 1 (addInterval): interval must be between 2 (second) and 8 (octave)" },
        { "[{'type': 'addInterval', 'staffNums': [2], 'direction': 'up', 'fromBar': 1, 'toBar': 4}]", "Add a third above on Oboe (bars 1-4)" },
        { "[{'type': 'addInterval', 'staffNums': [], 'interval': 8, 'direction': 'down', 'fromBar': null, 'toBar': null}]",
          "Add a octave below on the selected staves (selection or whole staff)" },
        { "[{'type': 'addInterval', 'staffNums': [1, 1], 'interval': 6, 'direction': 'sideways', 'fromBar': 3}]",
          "Add a sixth above on Flute (bar 3)" },
        { "[{'type': 'addInterval', 'staffNums': [9], 'interval': 3, 'direction': 'up', 'fromBar': 3}]",
          "Command 1 (addInterval): staff 9 does not exist" },
        { "[{'type': 'addInterval', 'staffNums': [1], 'interval': 3, 'direction': 'up', 'barNumbering': 'internal', 'fromBar': null, 'toBar': 11}]",
          "Command 1 (addInterval): internal bar 11 is out of range (the score has 10 bars)" },
        { "[{'type': 'transpose', 'staffNums': [1], 'fromBar': 1, 'interval': 'MajorSecond', 'direction': 'up', 'octaves': 0}]",
          "Command 1 (transpose): unknown interval \"MajorSecond\"" },
        { "[{'type': 'transpose', 'staffNums': [1], 'fromBar': 1, 'interval': 'octave', 'direction': 'up', 'octaves': 4}]",
          "Command 1 (transpose): octaves must be between 0 and 3" },
        { "[{'type': 'transpose', 'staffNums': [2], 'fromBar': 1, 'toBar': 2, 'interval': 'octave', 'direction': 'down', 'octaves': 1}]",
          "Transpose Oboe down 2 octaves (bars 1-2)" },
        { "[{'type': 'transpose', 'staffNums': [1, 2, 3, 4], 'fromBar': 1, 'toBar': 10, 'interval': 'majorThird', 'direction': 'up', "
          "'octaves': 1, 'transposeKeys': true}]",
          "Transpose all staves up a major third plus 1 octave (bars 1-10), including key signatures" },
        { "[{'type': 'transpose', 'staffNums': [3], 'fromBar': 2, 'interval': 'minorSecond', 'direction': 'down', 'octaves': 2}]",
          "Transpose Clarinet down a minor second plus 2 octaves (bar 2)" },
        { "[{'type': 'transpose', 'staffNums': [1], 'fromBar': 3, 'interval': 'augmentedUnison', 'direction': 'down', 'octaves': 0}]",
          "Transpose Flute up an augmented unison (bar 3)" },
        { "[{'type': 'transpose', 'staffNums': [], 'interval': 'perfectFifth', 'direction': 'up', 'octaves': 0}]",
          "Transpose all staves up a perfect fifth (bars 1-10)" },
    });
}

TEST_F (NvkPitchCommands, TransposeWritesTheSignedDegreeAndTheStavesItWillMove)
{
    auto score = plainScore (10, fourWinds);
    score.getDynamicObject()->setProperty ("selection", json ("{'staves': [2, 3], 'firstBar': 4, 'lastBar': 5, 'startPos': 0, 'endPos': -1}"));
    open (score);
    const struct
    {
        const char* args;
        int degree;
        const char* direction;
        bool allStaves;
        const char* staffNums;
        const char* bars;
    } cases[] = {
        { "'staffNums': [1], 'fromBar': 1, 'interval': 'octave', 'direction': 'down', 'octaves': 1", -14, "down", false, "[1]", "1-1" },
        { "'staffNums': [1], 'fromBar': 1, 'interval': 'majorThird', 'direction': 'up', 'octaves': 1", 9, "up", false, "[1]", "1-1" },
        { "'staffNums': [1], 'fromBar': 1, 'interval': 'augmentedUnison', 'direction': 'down', 'octaves': 0", 0, "up", false, "[1]", "1-1" },
        { "'staffNums': [], 'interval': 'minorThird', 'direction': 'down', 'octaves': 0", -2, "down", false, "[2, 3]", "4-5" },
        { "'staffNums': [4, 3, 2, 1], 'fromBar': 2, 'toBar': 3, 'interval': 'majorSecond', 'direction': 'up'", 1, "up", true, "[]", "2-3" },
    };
    for (auto& c : cases)
    {
        const auto command = normalised ("{'type': 'transpose', " + juce::String (c.args) + "}");
        EXPECT_EQ ((int) command["degree"], c.degree) << c.args;
        EXPECT_EQ (command["direction"].toString(), c.direction) << c.args;
        EXPECT_EQ ((bool) command["allStaves"], c.allStaves) << c.args;
        EXPECT_EQ (juce::JSON::toString (command["staffNums"], true), c.staffNums) << c.args;
        EXPECT_EQ (command["fromBar"].toString() + "-" + command["toBar"].toString(), c.bars) << c.args;
    }
}

TEST_F (NvkPitchCommands, AddIntervalSpellsTheNewNoteInTheKeyOfItsBar)
{
    // D major from bar 1, C major from bar 3: a third above D4 is F#4, then F4.
    open (scoreWith (4, { "Flute" }, { noteJson (1, 62, 36) + ", " + noteJson (3, 62, 36) }, keyJson (1, 2) + ", " + keyJson (3, 0)));
    EXPECT_EQ (runOne ("{'type': 'addInterval', 'staffNums': [1], 'interval': 3, 'direction': 'up', 'fromBar': 1, 'toBar': 4}"),
               "Added 2 note(s) a third above in bars 1-4.");
    EXPECT_EQ (chordsOn (1), "1:62,66 3:62,65");
}

TEST_F (NvkPitchCommands, AddIntervalBuildsOnTheOuterNoteOfEveryChordInEveryVoice)
{
    const auto chord = "{'bar': 1, 'type': 'NoteRest', 'position': 0, 'duration': 256, 'voice': 1, 'notes': "
                       "[{'pitch': 60, 'diatonicPitch': 35}, {'pitch': 64, 'diatonicPitch': 37}]}";
    const auto rest = "{'bar': 1, 'type': 'NoteRest', 'position': 256, 'duration': 256, 'voice': 1, 'notes': []}";
    const auto staff = juce::String (chord) + ", " + rest + ", " + noteJson (2, 67, 39, 2) + ", " + noteJson (3, 120, 70) + ", " + noteJson (4, 2, 1);
    const struct
    {
        const char* direction;
        int interval;
        const char* summary;
        const char* chords;
    } cases[] = {
        { "up", 3, "Added 4 note(s) a third above in bars 1-4.", "1:60,64,67 2:67,71 3:120,124 4:2,5" },
        { "down", 3, "Added 3 note(s) a third below in bars 1-4; not added: 1 note(s) that would leave the keyboard.", "1:57,60,64 2:64,67 3:117,120 4:2" },
        { "up", 8, "Added 3 note(s) a octave above in bars 1-4; not added: 1 note(s) that would leave the keyboard.", "1:60,64,76 2:67,79 3:120 4:2,14" },
        { "down", 4, "Added 3 note(s) a fourth below in bars 1-4; not added: 1 note(s) that would leave the keyboard.", "1:55,60,64 2:62,67 3:115,120 4:2" },
    };
    for (auto& c : cases)
    {
        open (scoreWith (4, { "Flute" }, { staff }));
        EXPECT_EQ (runOne ("{'type': 'addInterval', 'staffNums': [1], 'interval': " + juce::String (c.interval) + ", 'direction': '"
                           + c.direction + "', 'fromBar': 1, 'toBar': 4}"),
                   juce::String (c.summary))
            << c.direction << c.interval;
        EXPECT_EQ (chordsOn (1), juce::String (c.chords)) << c.direction << c.interval;
    }
}

TEST_F (NvkPitchCommands, AddIntervalTakesTheSelectionOrTheWholeScoreAndSkipsLostStaves)
{
    auto score = scoreWith (4, { "Flute", "Oboe" }, { noteJson (1, 60, 35) + ", " + noteJson (4, 60, 35), noteJson (2, 60, 35) });
    open (score);
    EXPECT_EQ (hostResult ("{'type': 'addInterval', 'interval': 3, 'staffNums': []}")["error"].toString(),
               "No staff specified and nothing is selected.");
    EXPECT_EQ (hostResult ("{'type': 'addInterval', 'interval': 9, 'staffNums': [1]}")["error"].toString(),
               "Interval must be between 2 (second) and 8 (octave).");
    EXPECT_EQ (hostResult ("{'type': 'addInterval', 'interval': 3, 'staffNums': [1], 'fromBar': 2, 'toBar': 6}")["error"].toString(),
               "Bars 2-6 are out of range (score has 4 bars).");
    // Staff 5 was lost after the batch was checked: it is passed over and the others are done.
    EXPECT_EQ (hostResult ("{'type': 'addInterval', 'interval': 3, 'staffNums': [5, 2]}")["summary"].toString(),
               "Added 1 note(s) a third above in bars 1-4.");
    EXPECT_EQ (chordsOn (2), "2:60,64");
    const auto lost = hostResult ("{'type': 'addInterval', 'interval': 3, 'staffNums': [5, 6]}");
    EXPECT_FALSE ((bool) lost["success"]);
    EXPECT_EQ (lost["error"].toString(), "Staff 5 does not exist.");

    score.getDynamicObject()->setProperty ("selection", json ("{'staves': [1], 'firstBar': 4, 'lastBar': 4, 'startPos': 0, 'endPos': -1}"));
    open (score);
    EXPECT_EQ (runOne ("{'type': 'addInterval', 'staffNums': [], 'interval': 2, 'direction': 'up', 'fromBar': null}"),
               "Added 1 note(s) a second above in bars 4-4.");
    EXPECT_EQ (chordsOn (1), "1:60 4:60,62");
}

TEST_F (NvkPitchCommands, TransposeMovesListedStavesOrASystemPassageWithOrWithoutKeys)
{
    const auto staves = juce::StringArray { noteJson (1, 60, 35) + ", " + noteJson (3, 60, 35), noteJson (1, 64, 37) };
    const auto system = keyJson (1, 0);
    auto score = scoreWith (4, { "Flute", "Oboe" }, staves, system);
    score.getDynamicObject()->setProperty ("selection", json ("{'staves': [2], 'firstBar': 4, 'lastBar': 4, 'startPos': 0, 'endPos': -1}"));

    open (score);
    EXPECT_EQ (runOne ("{'type': 'transpose', 'staffNums': [2], 'fromBar': 1, 'toBar': 2, 'interval': 'majorSecond', 'direction': 'up', "
                       "'octaves': 0, 'transposeKeys': false}"),
               "Transposed 1 staff/staves in bars 1-2.");
    EXPECT_EQ (chordsOn (1) + " | " + chordsOn (2), "1:60 3:60 | 1:66");
    EXPECT_EQ (juce::JSON::toString (dump()["selection"]["staves"], true), "[2]") << "the user's selection is restored";
    EXPECT_EQ (keys(), "1:0");

    for (auto withKeys : { false, true })
    {
        open (score);
        EXPECT_EQ (runOne ("{'type': 'transpose', 'staffNums': [1, 2], 'fromBar': 1, 'toBar': 2, 'interval': 'majorSecond', "
                           "'direction': 'down', 'octaves': 1, 'transposeKeys': "
                           + juce::String (withKeys ? "true" : "false") + "}"),
                   "Transposed 2 staff/staves in bars 1-2.");
        EXPECT_EQ (chordsOn (1) + " | " + chordsOn (2), "1:46 3:60 | 1:50");
        // Bars 3 and 4 did not move: they keep their key.
        EXPECT_EQ (keys(), withKeys ? "1:-2 3:0" : "1:0");
    }
}

// The host's Transpose moves the chord symbols of the passage with its notes: root and slash bass by
// the interval, the suffix and the display kept; those outside the range stay.
TEST_F (NvkPitchCommands, TransposeMovesTheChordSymbolsOfTheRangeWithItsNotes)
{
    const auto frame = [] (int bar, int position, const char* name)
    {
        return "{'bar': " + juce::String (bar) + ", 'type': 'GuitarFrame', 'position': " + juce::String (position) + ", 'name': '" + name
               + "', 'visibleComponents': 3}";
    };
    const auto flute = juce::StringArray { noteJson (1, 60, 35), noteJson (2, 64, 37), noteJson (3, 67, 39), frame (1, 0, "C"),
                                           frame (1, 128, "Ebm7/Bb"), frame (2, 0, "C6/9"), frame (2, 128, "B7/D#"), frame (3, 0, "G7") };
    open (scoreWith (4, { "Flute" }, { flute.joinIntoString (", ") }, keyJson (1, 0)));
    EXPECT_EQ (runOne ("{'type': 'transpose', 'staffNums': [1], 'fromBar': 1, 'toBar': 2, 'interval': 'majorSecond', 'direction': 'up', "
                       "'octaves': 0, 'transposeKeys': false}"),
               "Transposed 1 staff/staves in bars 1-2.");
    EXPECT_EQ (chordsOn (1), "1:62 2:66 3:67");
    EXPECT_EQ (objectsOn (1, "GuitarFrame", "name"), "1@0:D 1@128:Fm7/C 2@0:D6/9 2@128:C#7/E# 3@0:G7");
    EXPECT_EQ (objectsOn (1, "GuitarFrame", "visibleComponents"), "1@0:3 1@128:3 2@0:3 2@128:3 3@0:3");
}

// A key change transposed inside the range ran on past it, over bars whose notes did not move:
// the bars after the range keep their key, unless the range reaches the next change or the end.
TEST_F (NvkPitchCommands, TransposingKeysLeavesTheKeyAfterTheRangeAsItWas)
{
    const struct
    {
        const char* system;
        int toBar;
        const char* keys;
    } cases[] {
        { "1:0 2:2", 3, "1:0 2:0 4:2" },
        { "1:0 2:2 4:-1", 3, "1:0 2:0 4:-1" },
        { "1:0 2:2", 4, "1:0 2:0" },
    };
    for (const auto& c : cases)
    {
        juce::StringArray system;
        for (const auto& key : juce::StringArray::fromTokens (c.system, " ", {}))
            system.add (keyJson (key.upToFirstOccurrenceOf (":", false, false).getIntValue(), key.fromFirstOccurrenceOf (":", false, false).getIntValue()));
        open (scoreWith (4, { "Flute", "Oboe" }, { noteJson (2, 62, 36), noteJson (3, 66, 38) }, system.joinIntoString (", ")));
        EXPECT_EQ (runOne ("{'type': 'transpose', 'staffNums': [1, 2], 'fromBar': 2, 'toBar': " + juce::String (c.toBar)
                           + ", 'interval': 'majorSecond', 'direction': 'down', 'octaves': 0, 'transposeKeys': true}"),
                   "Transposed 2 staff/staves in bars 2-" + juce::String (c.toBar) + ".");
        EXPECT_EQ (keys(), c.keys) << c.system << " to bar " << c.toBar;
        EXPECT_EQ (chordsOn (1) + " | " + chordsOn (2), "2:60 | 3:64");
    }
}

TEST_F (NvkPitchCommands, TransposeSkipsStavesTheScoreNoLongerHas)
{
    open (scoreWith (4, { "Flute", "Oboe" }, { noteJson (1, 60, 35), noteJson (1, 60, 35) }));
    const auto base = juce::String ("{'type': 'transpose', 'fromBar': 1, 'toBar': 1, 'degree': 4, 'intervalType': 'Perfect', ");
    EXPECT_EQ (hostResult (base + "'staffNums': [7, 2]}")["summary"].toString(), "Transposed 1 staff/staves in bars 1-1.");
    EXPECT_EQ (chordsOn (1) + " | " + chordsOn (2), "1:60 | 1:67");
    const auto lost = hostResult (base + "'staffNums': [7, 8]}");
    EXPECT_FALSE ((bool) lost["success"]);
    EXPECT_EQ (lost["error"].toString(), "No valid staff to transpose.");
    EXPECT_EQ (hostResult (base + "'staffNums': [1], 'toBar': 5}")["error"].toString(), "Bars 1-5 are out of range (score has 4 bars).");
}

// The host's Selection.Transpose answers false, moving nothing, when a note would leave the
// keyboard; the command said it had transposed every staff.
TEST_F (NvkPitchCommands, TransposeSaysWhichStavesTheHostLeftWhereTheyWere)
{
    open (scoreWith (4, { "Flute", "Oboe" }, { noteJson (1, 124, 72), noteJson (1, 60, 35) }));
    const auto base = juce::String ("{'type': 'transpose', 'fromBar': 1, 'toBar': 1, 'degree': 4, 'intervalType': 'Perfect', ");
    EXPECT_EQ (hostResult (base + "'staffNums': [1, 2]}")["summary"].toString(),
               "Transposed 1 staff/staves in bars 1-1; 1 staff/staves were left as they were: their notes would leave the keyboard.");
    EXPECT_EQ (chordsOn (1) + " | " + chordsOn (2), "1:124 | 1:67");
    const auto refused = hostResult (base + "'staffNums': [1]}");
    EXPECT_FALSE ((bool) refused["success"]);
    EXPECT_EQ (refused["error"].toString(), "Sibelius refused the transposition: some notes would leave the keyboard. Nothing was moved.");
    EXPECT_EQ (chordsOn (1), "1:124");
}

// An added note past MIDI 127 was skipped and one the host refused was counted as added, and the
// reply said neither.
TEST_F (NvkPitchCommands, IntervalNotesLeftOutAreCountedAndTold)
{
    // Bar 1: C4; bar 2: F9, whose fifth is past the keyboard; bar 3: a chord of 32 white notes, all
    // the host puts in one chord.
    juce::StringArray chord;
    for (int diatonic = 14; diatonic < 46; ++diatonic)
    {
        const int semitones[] = { 0, 2, 4, 5, 7, 9, 11 };
        chord.add ("{'pitch': " + juce::String (12 * (diatonic / 7) + semitones[diatonic % 7]) + ", 'diatonicPitch': " + juce::String (diatonic) + "}");
    }
    const auto full = "{'bar': 3, 'type': 'NoteRest', 'position': 0, 'duration': 256, 'voice': 1, 'notes': [" + chord.joinIntoString (", ") + "]}";
    const auto fifth = [] (int fromBar, int toBar)
    {
        return "{'type': 'addInterval', 'staffNums': [1], 'interval': 5, 'direction': 'up', 'barNumbering': 'internal', 'fromBar': "
               + juce::String (fromBar) + ", 'toBar': " + juce::String (toBar) + "}";
    };
    const struct
    {
        juce::String command;
        const char* outcome;
        const char* chords;
    } cases[] = {
        { fifth (1, 3), "ok: Added 1 note(s) a fifth above in bars 1-3; not added: 1 note(s) that would leave the keyboard, 1 note(s) Sibelius refused.",
          "1:60,67 2:125" },
        { fifth (2, 2), "failed: No note was added: 1 note(s) that would leave the keyboard.", "1:60 2:125" },
    };
    for (auto& c : cases)
    {
        open (scoreWith (4, { "Flute" }, { noteJson (1, 60, 35) + ", " + noteJson (2, 125, 73) + ", " + full }));
        const auto result = run ("[" + c.command + "]")[0];
        EXPECT_EQ (((bool) result["success"] ? "ok: " + result["summary"].toString() : "failed: " + result["error"].toString()),
                   juce::String (c.outcome)) << c.command;
        EXPECT_EQ (chordsOn (1).upToFirstOccurrenceOf (" 3:", false, false), juce::String (c.chords)) << c.command;
        const auto fullChord = chordsOn (1).fromFirstOccurrenceOf (" 3:", false, false);
        EXPECT_EQ (juce::StringArray::fromTokens (fullChord, ",", "").size(), 32) << "the full chord stays as it was";
    }
}
