// Turns that write music: the model reads one staff and writes it on another, and a batch with a
// command that always asks is proposed under "This will:" whatever the confirmation preference.
#include "ChatTurnHost.h"
#include "JsonShape.h"

namespace nvk::test
{
namespace
{
const juce::String doubleRequest = "double the flute an octave lower on the clarinet";

// Positions and durations count 256 to a quarter note. The diatonic number counts note names and
// ignores accidentals: from C5 (42) to F#5 is three steps, 45, while the pitch rises by six
// semitones, from 72 to 78.
juce::String fluteNote (int bar, int position, int duration, int pitch, int diatonic)
{
    return "{'bar': " + juce::String (bar) + ", 'type': 'NoteRest', 'position': " + juce::String (position) + ", 'duration': "
           + juce::String (duration) + ", 'notes': [{'pitch': " + juce::String (pitch) + ", 'diatonicPitch': " + juce::String (diatonic) + "}]}";
}

/** Four winds in five bars; the flute plays C5 and E5 as quarters, then a half-note G5, then a whole-note F#5. */
juce::var windsWithFluteTune()
{
    auto score = plainScore (5, { "Flute", "Oboe", "Clarinet", "Bassoon" });
    // Replaces the flute's whole object list, while the other three staves stay as plainScore made
    // them.
    score["staves"][0].getDynamicObject()->setProperty (
        "objects", json ("[" + fluteNote (1, 0, 256, 72, 42) + ", " + fluteNote (1, 256, 256, 76, 44) + ", " + fluteNote (1, 512, 512, 79, 46)
                         + ", " + fluteNote (2, 0, 1024, 78, 45) + "]"));
    return score;
}

// The commands count in quarter notes, unlike the score: position 2 with duration 2 is stored as
// 512 and 512. The four pitches are the flute's, one octave lower.
const juce::String clarinetNotes = "[{'type': 'writeNotes', 'barNumbering': 'printed', 'staffNum': 3, 'voice': 1, 'replace': true, 'tuplets': [], 'notes': ["
                                   "{'bar': 1, 'position': 0, 'duration': 1, 'pitches': ['C4'], 'tied': false}, "
                                   "{'bar': 1, 'position': 1, 'duration': 1, 'pitches': ['E4'], 'tied': false}, "
                                   "{'bar': 1, 'position': 2, 'duration': 2, 'pitches': ['G4'], 'tied': false}, "
                                   "{'bar': 2, 'position': 0, 'duration': 4, 'pitches': ['F#4'], 'tied': false}]}]";
const juce::String writeLine = "- Write 4 note(s)/chord(s) on Clarinet (voice 1, bars 1-2), replacing what is there";

/** "bar:position:pitch" of every note of a staff in the score dump. */
juce::String notesOf (const juce::var& score, int staff)
{
    juce::StringArray notes;
    // Staves are numbered from 1 in the commands and from 0 in the dump. A chord adds one entry
    // per note, and a staff without notes gives an empty string.
    for (auto& o : ov::test::elementsOf (ov::test::elementAt (score["staves"], staff - 1)["objects"]))
        if (o["type"] == "NoteRest")
            for (auto& n : ov::test::elementsOf (o["notes"]))
                notes.add (o["bar"].toString() + ":" + o["position"].toString() + ":" + n["pitch"].toString());
    return notes.joinIntoString (" ");
}
} // namespace

class ChatWrittenNotes : public ChatTurnHost
{
};

TEST_F (ChatWrittenNotes, TheFluteIsReadThenWrittenAnOctaveLowerOnTheClarinetAfterExecute)
{
    openScore (windsWithFluteTune());
    // The model reads first and writes second. The write step expects the tool's answer to contain
    // the flute's last note: bar 2, position 0, 4 quarters (1024 / 256), voice 1, F#5.
    script (object ({ { doubleRequest, juce::Array<juce::var> {
        toolStep ("call_read", "getNotes", "{'staffNums': [1], 'barNumbering': 'printed', 'fromBar': 1, 'toBar': 2}"),
        expectingTool (executeStep ("call_write", "Double the flute an octave lower on the clarinet", clarinetNotes), "2|0|4|v1|F#5") } } }));
    say (doubleRequest);
    EXPECT_EQ (chat(), juce::StringArray ("user: " + doubleRequest, "proposal: This will:\n" + writeLine + "\nPress Execute to apply, or Cancel."));
    ASSERT_TRUE (state.isAwaitingConfirmation());
    EXPECT_EQ (notesOf (dump(), 3), "");

    // Confirms through the controller's own call instead of a typed word, so the test has to wait
    // for the turn itself.
    controller->confirmProposal();
    settle();
    EXPECT_EQ (lastMessage(), "assistant: Wrote 4 note(s) on Clarinet.");
    // Each pitch is 12 semitones below the flute's: 72, 76, 79 and 78 become 60, 64, 67 and 66.
    // The flute itself must come out unchanged.
    EXPECT_EQ (notesOf (dump(), 3), "1:0:60 1:256:64 1:512:67 2:0:66");
    EXPECT_EQ (notesOf (dump(), 1), "1:0:72 1:256:76 1:512:79 2:0:78");
    EXPECT_EQ (service.violations().joinIntoString ("\n"), "");
    const auto readSteps = logRecords()[0]["readSteps"];
    // The read is recorded as a step of the turn; the write is not counted among the reads.
    ASSERT_EQ (readSteps.size(), 1);
    EXPECT_EQ (readSteps[0]["tool"].toString(), "getNotes");
}

TEST_F (ChatWrittenNotes, ABatchWithACommandThatAlwaysAsksIsProposedWhateverThePreference)
{
    const auto scaleAndDelete = "[{'type': 'scaleDurations', 'barNumbering': 'printed', 'staffNums': [1], 'fromBar': 1, 'toBar': 1, "
                                "'factor': 'double'}, {'type': 'deleteBars', 'barNumbering': 'printed', 'fromBar': 4, 'toBar': 5}]";
    // writeNotes is tried with the preference off and on. In the last case scaleDurations is what
    // forces the question, since deleteBars alone runs at once with the preference off. Doubling
    // the 1024 units of bar 1 takes 2048, hence the warning about bar 2.
    const struct
    {
        bool confirmFirst;
        juce::String commands;
        juce::String lines;
    } cases[] = {
        { false, clarinetNotes, writeLine },
        { true, clarinetNotes, writeLine },
        { false, scaleAndDelete,
          "- Double the note values on Flute (bar 1), overwriting bar 2; marks attached to the notes (articulations, lyrics, slides and the "
          "like) are not kept\n- Delete bars 4-5" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.commands);
        preferences.setConfirmBeforeExecute (c.confirmFirst);
        openScore (windsWithFluteTune());
        const auto before = dump();
        script (object ({ { "go", juce::Array<juce::var> { executeStep ("call_go", "Change the music", c.commands) } } }));
        // Also drops the proposal left waiting by the round before; otherwise the next sentence
        // would cancel it first.
        controller->clearConversation();
        say ("go");
        // "This will:" stands where the model's summary would be, so "Change the music" does not
        // appear.
        EXPECT_EQ (lastMessage(), "proposal: This will:\n" + c.lines + "\nPress Execute to apply, or Cancel.");
        EXPECT_TRUE (state.isAwaitingConfirmation());
        // Compares the whole score as text, so a change on any staff would show, not just one in
        // the bars named by the batch.
        EXPECT_EQ (juce::JSON::toString (dump()), juce::JSON::toString (before));
        EXPECT_EQ (logRecords().getLast()["outcome"].toString(), "proposed");
    }
}
} // namespace nvk::test
