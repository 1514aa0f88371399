// writeNotes and scaleDurations: the kit's checks, normalised fields and descriptions, and the music
// the host routines leave on the stand-in's score.
#include "JsonShape.h"
#include "NvkCommandFixture.h"

#include "products/nvk/ActionUndo.h"
#include "products/nvk/commands/CommandTable.h"
#include "products/nvk/commands/ToolSchemas.h"

namespace
{
using namespace nvk::test;

// A note-rest as score JSON, with position and duration in ticks of 256 to the quarter note. The
// notes argument is the text of one or more noteOf objects joined by commas; several make a chord.
juce::String chordJson (int bar, int position, int duration, const juce::String& notes, int voice = 1)
{
    return "{'bar': " + juce::String (bar) + ", 'type': 'NoteRest', 'position': " + juce::String (position) + ", 'duration': "
           + juce::String (duration) + ", 'voice': " + juce::String (voice) + ", 'notes': [" + notes + "]}";
}

// The second number counts note letters, seven to the octave: 35 goes with pitch 60 and 42 with
// 72. A sharp or flat changes the pitch but not this number.
juce::String noteOf (int pitch, int diatonic, bool tied = false)
{
    return "{'pitch': " + juce::String (pitch) + ", 'diatonicPitch': " + juce::String (diatonic) + (tied ? ", 'tied': true" : "") + "}";
}

/** A writeNotes command on the flute with the given notes and tuplets. */
juce::String writeOnFlute (const juce::String& notes, const juce::String& tuplets = "[]", const juce::String& more = "'voice': 1, 'replace': true")
{
    // The last argument takes the place of the default voice and replace fields together, so a
    // caller that passes it must name each of them it still wants. Tests also swap parts of this
    // text with replace(), which depends on its exact spelling.
    return "{'type': 'writeNotes', 'staffNum': 1, " + more + ", 'notes': " + notes + ", 'tuplets': " + tuplets + "}";
}

// Three eighths in the time of two, lasting one quarter note in all. The inner positions are
// unscaled, so the slots lie at 0, 0.5 and 1. The middle slot is a rest, which leaves two sounding
// notes.
const juce::String eighthTriplet = "{'bar': 3, 'position': 0, 'left': 3, 'right': 2, 'unit': 0.5, 'notes': ["
                                   "{'position': 0, 'duration': 0.5, 'pitches': ['C5'], 'tied': false}, "
                                   "{'position': 0.5, 'duration': 0.5, 'pitches': [], 'tied': false}, "
                                   "{'position': 1, 'duration': 0.5, 'pitches': ['E5'], 'tied': false}]}";

// Fills bars of four quarters in turn: note 5, counted from 0, falls in bar 2 at position 1, and a
// count of 1000 ends in bar 250. The pitches argument is a list as text, with "[]" giving rests.
juce::String quarters (int count, const juce::String& pitches)
{
    juce::StringArray notes;
    for (int i = 0; i < count; ++i)
        notes.add ("{'bar': " + juce::String (i / 4 + 1) + ", 'position': " + juce::String (i % 4) + ", 'duration': 1, 'pitches': "
                   + pitches + ", 'tied': false}");
    return "[" + notes.joinIntoString (", ") + "]";
}

// Fixture whose text form of a staff shows bars, ticks, pitches, ties, voices and tuplets, so one
// comparison covers both what was written and what had to stay.
class NvkNoteWritingCommands : public NvkCommands
{
protected:
    /** Every chord and tuplet of a staff in score order: "bar:position+duration:pitches", "~" after a
        tied note, "/v<n>" outside voice 1; a tuplet as "bar:left/right@position". */
    juce::String music (int staff = 1) const
    {
        juce::StringArray texts;
        const auto score = dump();
        for (auto& o : ov::test::elementsOf (ov::test::elementAt (score["staves"], staff - 1)["objects"]))
        {
            const auto at = o["bar"].toString() + ":" + o["position"].toString();
            // The dump leaves the voice field out for voice 1, so its presence is what marks
            // another voice.
            const auto voice = o.hasProperty ("voice") ? "/v" + o["voice"].toString() : juce::String();
            if (o["type"] == "Tuplet")
                texts.add (o["bar"].toString() + ":" + o["left"].toString() + "/" + o["right"].toString() + "@" + o["position"].toString() + voice);
            // Rests are left out, so a bar without entries holds no sounding note. Tuplets were
            // added just above and are passed over here together with the other kinds of object.
            if (o["type"] != "NoteRest" || o["notes"].size() == 0)
                continue;
            juce::StringArray pitches;
            for (auto& n : ov::test::elementsOf (o["notes"]))
                pitches.add (n["pitch"].toString() + ((bool) n["tied"] ? "~" : ""));
            texts.add (at + "+" + o["duration"].toString() + ":" + pitches.joinIntoString (",") + voice);
        }
        return texts.joinIntoString (" ");
    }
};
} // namespace

TEST_F (NvkNoteWritingCommands, WrittenNotesAreCheckedAndDescribed)
{
    open (plainScore (10, fourWinds));
    // The bar comes first and is always 1, because some cases below exchange the text "'bar': 1,"
    // for another bar.
    const auto note = [] (const char* fields) { return "[{'bar': 1, 'tied': false, " + juce::String (fields) + "}]"; };
    // The default is one note in the first slot, so a fault in the tuplet's own numbers is not
    // hidden by the error for a tuplet without notes.
    const auto triplet = [] (const char* fields, const char* notes = "[{'position': 0, 'duration': 0.5, 'pitches': ['C5'], 'tied': false}]")
    { return "[{'bar': 2, " + juce::String (fields) + ", 'notes': " + notes + "}]"; };
    // A chord counts once and a rest not at all, though a rest's bar still widens the range: a
    // rest in bar 2 and a note in bar 4 give "1 note(s)", bars 2-4. A missing voice means voice 1.
    // A duration of 0.001 is about a quarter of a tick and so counts as no duration. The moved
    // triplet note starts at 1.5, where 3 slots of 0.5 end, and a triplet at 3.5 lasting 1 would
    // end at 4.5 in a bar of 4.
    const std::pair<juce::String, juce::String> cases[] = {
        { writeOnFlute (note ("'position': 0, 'duration': 1, 'pitches': ['C5']"), "[]", "'voice': 5, 'replace': true"),
          "Command 1 (writeNotes): voice must be between 1 and 4" },
        { writeOnFlute (note ("'position': 0, 'duration': 1, 'pitches': ['C5', 'E5']"), "[]", "'replace': false"),
          "Write 1 note(s)/chord(s) on Flute (voice 1, bar 1)" },
        { writeOnFlute (note ("'position': 3.5, 'duration': 1, 'pitches': ['C5']")),
          "Command 1 (writeNotes): note 1: does not fit in bar 1 (the bar is 4 quarter notes long); split it and tie" },
        { writeOnFlute (note ("'position': -0.5, 'duration': 1, 'pitches': ['C5']")),
          "Command 1 (writeNotes): note 1: position must be 0 or more and duration more than 0" },
        { writeOnFlute (note ("'position': 0, 'duration': 0.001, 'pitches': ['C5']")),
          "Command 1 (writeNotes): note 1: position must be 0 or more and duration more than 0" },
        { writeOnFlute ("[{'bar': 2, 'position': 0, 'duration': 1, 'pitches': [], 'tied': false}, "
                        "{'bar': 4, 'position': 1, 'duration': 1, 'pitches': ['D5'], 'tied': true}]"),
          "Write 1 note(s)/chord(s) on Flute (voice 1, bars 2-4), replacing what is there" },
        { writeOnFlute ("[{'bar': 2, 'position': 0, 'duration': 1, 'pitches': ['C5'], 'tied': false}, "
                        "{'bar': 2, 'position': 1, 'duration': 1, 'pitches': ['H4'], 'tied': false}]"),
          "Command 1 (writeNotes): note 2: \"H4\" is not a note name like C4, F#5 or Bb3" },
        { writeOnFlute (note ("'position': 0, 'duration': 1, 'pitches': ['C5']"), "[]", "'barNumbering': 'internal', 'voice': 1, 'replace': true")
              .replace ("'bar': 1,", "'bar': 11,"),
          "Command 1 (writeNotes): note 1: bar 11 is out of range (the score has 10 bars)" },
        { writeOnFlute (note ("'position': 0, 'duration': 1, 'pitches': ['C5']")).replace ("'bar': 1,", "'bar': 11,"),
          "Command 1 (writeNotes): note 1: printed bar 11 does not exist in the score (see printedBarRuns)" },
        { writeOnFlute ("[]"), "Command 1 (writeNotes): no notes given" },
        { writeOnFlute ("[]", "[" + eighthTriplet + "]", "'voice': 2, 'replace': false"),
          "Write 2 note(s)/chord(s) on Flute (voice 2, bar 3, 1 tuplet(s))" },
        { writeOnFlute (note ("'position': 0, 'duration': 1, 'pitches': ['C5']"), "[" + eighthTriplet + "]"),
          "Write 3 note(s)/chord(s) on Flute (voice 1, bars 1-3, 1 tuplet(s)), replacing what is there" },
        { writeOnFlute ("[]", "[" + eighthTriplet.replace ("'position': 1,", "'position': 1.5,") + "]"),
          "Command 1 (writeNotes): tuplet 1: note 3: must lie inside the tuplet (positions and durations are unscaled: 3 notes of 0.5 fill it)" },
        { writeOnFlute ("[]", "[" + eighthTriplet.replace ("'bar': 3, 'position': 0,", "'bar': 3, 'position': 3.5,") + "]"),
          "Command 1 (writeNotes): tuplet 1: does not fit in bar 3 (it lasts 1 quarter notes from position 3.5; the bar is 4 long)" },
        { writeOnFlute ("[]", triplet ("'position': 0, 'left': 3, 'right': 3, 'unit': 0.5")),
          "Command 1 (writeNotes): tuplet 1: left and right must be different numbers from 1 to 15 (3 in the time of 2 = left 3, right 2)" },
        { writeOnFlute ("[]", triplet ("'position': 0, 'left': 1, 'right': 2, 'unit': 0.5")),
          "Command 1 (writeNotes): tuplet 1: left and right must be different numbers from 1 to 15 (3 in the time of 2 = left 3, right 2)" },
        { writeOnFlute ("[]", triplet ("'position': 0, 'left': 16, 'right': 2, 'unit': 0.5")),
          "Command 1 (writeNotes): tuplet 1: left and right must be different numbers from 1 to 15 (3 in the time of 2 = left 3, right 2)" },
        { writeOnFlute ("[]", triplet ("'position': 0, 'left': 3, 'right': 2, 'unit': 0", "[]")),
          "Command 1 (writeNotes): tuplet 1: position must be 0 or more and unit more than 0" },
        { writeOnFlute ("[]", triplet ("'position': 0, 'left': 3, 'right': 2, 'unit': 0.5", "[]")), "Command 1 (writeNotes): tuplet 1: has no notes" },
        { writeOnFlute ("[]", triplet ("'position': 0, 'left': 3, 'right': 2, 'unit': 0.5").replace ("'bar': 2", "'bar': 0")),
          "Command 1 (writeNotes): tuplet 1: bar 0 is out of range" },
        { writeOnFlute (note ("'position': 0, 'duration': 1, 'pitches': ['C5']")).replace ("'staffNum': 1", "'staffNum': 9"),
          "Command 1 (writeNotes): staff 9 does not exist" },
    };
    // For a batch of one command the outcome is its description when it is accepted and its error
    // when it is not.
    for (auto& [commands, expected] : cases)
        EXPECT_EQ (outcome ("[" + commands + "]"), expected) << commands;

    // Rests count towards the cap; the tuplets' notes are counted before the notes are looked at.
    open (plainScore (250, fourWinds));
    // 250 bars of four quarters hold exactly 1000 entries, the most one command may have. They are
    // accepted although none of them sounds.
    EXPECT_EQ (outcome ("[" + writeOnFlute (quarters (1000, "[]")) + "]"),
               "Write 0 note(s)/chord(s) on Flute (voice 1, bars 1-250), replacing what is there");
    // The one note inside the tuplet brings the total to 1001, which is refused.
    EXPECT_EQ (outcome ("[" + writeOnFlute (quarters (1000, "['C5']"), triplet ("'position': 0, 'left': 3, 'right': 2, 'unit': 0.5")) + "]"),
               "Command 1 (writeNotes): too many notes (maximum 1000 per command)");
}

TEST_F (NvkNoteWritingCommands, WrittenNotesAreNormalisedToTicksAndPitchEntries)
{
    auto score = plainScore (10, fourWinds);
    // Bar 2 becomes three quarter notes long, which the last check of this test needs. The other
    // bars keep four.
    score.getDynamicObject()->setProperty ("bars", json ("[1024, 768, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024]"));
    open (score);
    // Times are rounded to ticks: 0.333333 x 256 is 85.3 and becomes 85. Names turn into a pitch
    // and a letter number, so C#4 is 61 with 35. Times inside the tuplet stay unscaled, at 0, 128
    // and 256. The bar range is worked out from notes and tuplets together, giving 2 to 3.
    const auto command = normalised (writeOnFlute ("[{'bar': 2, 'position': 0.333333, 'duration': 2, 'pitches': ['C#4', 'Bb3'], 'tied': true}]",
                                                   "[" + eighthTriplet + "]", "'replace': false"));
    // The comparison is on the whole JSON text, so the order of the fields counts, and a field
    // added to the normalised command has to be added here.
    EXPECT_EQ (juce::JSON::toString (command, true),
               "{\"type\": \"writeNotes\", \"staffNum\": 1, \"voice\": 1, \"replace\": false, "
               "\"notes\": [{\"bar\": 2, \"pos\": 85, \"dur\": 512, \"tied\": true, "
               "\"pitches\": [{\"pitch\": 61, \"diatonic\": 35}, {\"pitch\": 58, \"diatonic\": 34}]}], "
               "\"tuplets\": [{\"bar\": 3, \"pos\": 0, \"left\": 3, \"right\": 2, \"unit\": 128, \"notes\": ["
               "{\"pos\": 0, \"dur\": 128, \"tied\": false, \"pitches\": [{\"pitch\": 72, \"diatonic\": 42}]}, "
               "{\"pos\": 128, \"dur\": 128, \"tied\": false, \"pitches\": []}, "
               "{\"pos\": 256, \"dur\": 128, \"tied\": false, \"pitches\": [{\"pitch\": 76, \"diatonic\": 44}]}]}], "
               "\"fromBar\": 2, \"toBar\": 3}");
    // A 3/4 bar is three quarter notes long.
    EXPECT_EQ (outcome ("[" + writeOnFlute ("[{'bar': 2, 'position': 2, 'duration': 1.5, 'pitches': ['C5'], 'tied': false}]") + "]"),
               "Command 1 (writeNotes): note 1: does not fit in bar 2 (the bar is 3 quarter notes long); split it and tie");
}

TEST_F (NvkNoteWritingCommands, ScalingIsCheckedAndDescribedWithTheBarsDoublingOverwrites)
{
    // The same ending is expected after doubling and after halving, so the table shares it.
    const juce::String notKept = "; marks attached to the notes (articulations, lyrics, slides and the like) are not kept";
    auto score = plainScore (10, fourWinds);
    // The third case names neither staves nor bars and takes them from this selection: Oboe and
    // Clarinet, bars 4-5.
    score.getDynamicObject()->setProperty ("selection", json ("{'staves': [2, 3], 'firstBar': 4, 'lastBar': 5, 'startPos': 0, 'endPos': -1}"));
    open (score);
    // Doubling needs as much room again after the passage, so bars 1-2 reach over bars 3-4. Bars
    // 7-9 hold 12 quarter notes and need 24, but from bar 7 to the end of the score there are 16,
    // so 8 are missing. Halving stays inside its own bars and names none that it overwrites.
    const std::pair<juce::String, juce::String> cases[] = {
        { "{'type': 'scaleDurations', 'staffNums': [1], 'fromBar': 1, 'toBar': 2, 'factor': 'double'}",
          "Double the note values on Flute (bars 1-2), overwriting bars 3-4" + notKept },
        { "{'type': 'scaleDurations', 'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'factor': 'half'}", "Halve the note values on Flute (bars 1-4)" + notKept },
        { "{'type': 'scaleDurations', 'staffNums': [], 'fromBar': null, 'toBar': null, 'factor': 'double'}",
          "Double the note values on Oboe, Clarinet (bars 4-5), overwriting bars 6-7" + notKept },
        { "{'type': 'scaleDurations', 'staffNums': [1], 'fromBar': 7, 'toBar': 9, 'factor': 'double'}",
          "Command 1 (scaleDurations): doubling bars 7-9 needs 8 more quarter notes after the end of the score; insert bars first" },
    };
    for (auto& [command, expected] : cases)
        EXPECT_EQ (outcome ("[" + command + "]"), expected) << command;
    // The range length is that of the passage before scaling, 2 x 1024 ticks, while the end bar is
    // the last one the doubled music reaches.
    const auto doubled = normalised (cases[0].first);
    EXPECT_EQ (doubled["endBar"].toString() + " " + doubled["rangeLength"].toString() + " " + doubled["factor"].toString(), "4 2048 double");
    // Halved music needs no more room, so the end bar stays at 4. The factor is matched with its
    // case: "Double" does not count as "double" and comes out as half.
    const auto halved = normalised ("{'type': 'scaleDurations', 'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'factor': 'Double'}");
    EXPECT_EQ (halved["endBar"].toString() + " " + halved["rangeLength"].toString() + " " + halved["factor"].toString(), "4 4096 half");

    // A short last bar leaves a part of a quarter note missing.
    score = plainScore (3, fourWinds);
    // Two bars of 1024 need 4096 ticks when doubled, and the score has 2688. The missing 1408
    // ticks are 5.5 quarter notes.
    score.getDynamicObject()->setProperty ("bars", json ("[1024, 1024, 640]"));
    // The score has to be opened again, since the check goes by the bar lengths of the open score.
    open (score);
    EXPECT_EQ (outcome ("[{'type': 'scaleDurations', 'staffNums': [1], 'fromBar': 1, 'toBar': 2, 'factor': 'double'}]"),
               "Command 1 (scaleDurations): doubling bars 1-2 needs 5.5 more quarter notes after the end of the score; insert bars first");
}

TEST_F (NvkNoteWritingCommands, WriteNotesClearsEachNamedBarOnceAndWritesChordsAndTuplets)
{
    // The voice-2 note in bar 1 and the note in bar 4 are there to survive: the first is in
    // another voice than the one written, the second in a bar the command does not name.
    auto score = scoreWith (4, fourWinds, { chordJson (1, 0, 1024, noteOf (60, 35)) + ", " + chordJson (1, 0, 512, noteOf (48, 28), 2) + ", "
                                            + chordJson (2, 0, 1024, noteOf (62, 36)) + ", " + chordJson (4, 0, 1024, noteOf (65, 38)) });
    open (score);
    // Bar 1 is named by three entries. Clearing it again for the second or third would wipe out
    // the chord just written there.
    const auto notes = "[{'bar': 1, 'position': 0, 'duration': 1, 'pitches': ['E4', 'G4'], 'tied': false}, "
                       "{'bar': 1, 'position': 1, 'duration': 1, 'pitches': [], 'tied': false}, "
                       "{'bar': 1, 'position': 2, 'duration': 2, 'pitches': ['A4'], 'tied': true}, "
                       "{'bar': 2, 'position': 0, 'duration': 1, 'pitches': ['A4'], 'tied': false}]";
    // The host counts single notes here, not chords: E, G, A and A from the list and C and E from
    // the triplet make 6. In the score the triplet's times are scaled by 2/3, so its last slot at
    // 256 lands on 171 and its notes last 85 ticks.
    EXPECT_EQ (runOne (writeOnFlute (notes, "[" + eighthTriplet + "]")), "Wrote 6 note(s) on Flute.");
    // Bar 2's D and bar 1's C are replaced, voice 2 and bar 4 stay; the triplet's rest writes nothing.
    EXPECT_EQ (music(), "1:0+256:64,67 1:0+512:48/v2 1:512+512:69~ 2:0+256:69 3:3/2@0 3:0+85:72 3:171+85:76 4:0+1024:65");

    // Without replace the new notes go in beside what is there.
    EXPECT_EQ (runOne (writeOnFlute ("[{'bar': 4, 'position': 0, 'duration': 2, 'pitches': ['C6'], 'tied': false}]", "[]",
                                     "'voice': 2, 'replace': false")),
               "Wrote 1 note(s) on Flute.");
    // Cuts the text after the triplet's last note, leaving bar 4. If that note were missing, JUCE
    // would return the whole text and the comparison would fail.
    EXPECT_EQ (music().fromLastOccurrenceOf ("3:171+85:76 ", false, false), "4:0+1024:65 4:0+512:84/v2");

    // The host looks the staff up for itself and answers with its own error, even when there is
    // nothing to write.
    EXPECT_EQ (hostResult (writeOnFlute ("[]").replace ("'staffNum': 1", "'staffNum': 9"))["error"].toString(), "Staff 9 does not exist.");
    // A bar lost since the check and a tuplet the host refuses are passed over and told; the rest is written.
    const auto pitch = "'pitches': [{'pitch': 74, 'diatonic': 43}]";
    // These are already the host's own fields, in ticks. Bar 9 is beyond the four bars. The note
    // at 768 ends exactly at 1024 and fits, but the tuplet at 960 lasts 256 ticks and would end at
    // 1216. As replace is false nothing was cleared, so writing a part is acceptable.
    EXPECT_EQ (hostResult ("{'type': 'writeNotes', 'staffNum': 1, 'voice': 3, 'replace': false, "
                           "'notes': [{'bar': 9, 'pos': 0, 'dur': 256, " + juce::String (pitch) + "}, {'bar': 3, 'pos': 768, 'dur': 256, " + pitch + "}], "
                           "'tuplets': [{'bar': 3, 'pos': 960, 'left': 3, 'right': 2, 'unit': 128, 'notes': [{'pos': 0, 'dur': 128, " + pitch + "}]}]}")
                   ["summary"].toString(),
               "Wrote 1 note(s) on Flute; not written: 1 note(s) Sibelius refused, 1 note(s) in bars the score no longer has.");
    EXPECT_TRUE (music().contains ("3:768+256:74/v3")) << music();

    // Bar 2 turns 2/4 after the check: its notes would be cleared and the new ones refused.
    const auto results = run ("[{'type': 'setTimeSignature', 'bar': 2, 'numerator': 2, 'denominator': 4, 'rewriteMusic': true}, "
                              + writeOnFlute ("[{'bar': 2, 'position': 3, 'duration': 1, 'pitches': ['C5'], 'tied': false}]") + "]");
    // Results come in the order of the commands, so index 1 is the write. Its note would end at
    // tick 1024, in a bar that now has 512.
    EXPECT_EQ (results[1]["error"].toString(), "Nothing was written: bar 2 is now too short for the notes given there.");
    // The "3:" after the note shows that nothing else was added to bar 2.
    EXPECT_TRUE (music().contains ("2:0+256:69 3:")) << "bar 2 keeps its notes: " << music();
}

// A replacing write cleared its bars, and a note the host then refused (for a reason other than a
// shorter bar) left them without their old notes and without all the new ones.
TEST_F (NvkNoteWritingCommands, AReplacingWriteTheHostRefusesInPartLeavesItsBarsAsTheyWere)
{
    // Pitches 40 to 72 make 33 notes, a chord the host refuses as a whole and counts as one note.
    juce::StringArray chord;
    for (int pitch = 40; pitch < 73; ++pitch)
        chord.add ("{'pitch': " + juce::String (pitch) + ", 'diatonic': 0}");
    // In both cases the first note is fine and the refused one comes in bar 2, so the write fails
    // with part of the new music accepted. The tuplet holds 3 x 128 = 384 ticks unscaled, and its
    // second note starts right at that end.
    const struct
    {
        const char* name;
        juce::String notes, tuplets;
        const char* error;
    } cases[] = {
        { "a chord of 33 notes", "[{'bar': 1, 'pos': 0, 'dur': 512, 'pitches': [{'pitch': 76, 'diatonic': 44}]}, "
                                 "{'bar': 2, 'pos': 0, 'dur': 256, 'pitches': [" + chord.joinIntoString (", ") + "]}]", "[]",
          "Nothing was written: Sibelius refused 1 note(s), so the bars of Flute were left as they were." },
        { "a tuplet note past its tuplet", "[{'bar': 1, 'pos': 0, 'dur': 512, 'pitches': [{'pitch': 76, 'diatonic': 44}]}]",
          "[{'bar': 2, 'pos': 0, 'left': 3, 'right': 2, 'unit': 128, 'notes': [{'pos': 0, 'dur': 128, 'pitches': [{'pitch': 74, 'diatonic': 43}]}, "
          "{'pos': 384, 'dur': 128, 'pitches': [{'pitch': 77, 'diatonic': 45}]}]}]",
          "Nothing was written: Sibelius refused 1 note(s), so the bars of Flute were left as they were." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The old music has a second voice in bar 1 and a tied note in bar 2, so putting it back
        // must restore voices and ties as well as pitches. Bar 3 is not named by the command and
        // must not change either.
        open (scoreWith (4, fourWinds, { chordJson (1, 0, 1024, noteOf (60, 35)) + ", " + chordJson (1, 0, 512, noteOf (48, 28), 2) + ", "
                                         + chordJson (2, 0, 512, noteOf (62, 36), 1) + ", " + chordJson (2, 512, 512, noteOf (64, 37, true)) + ", "
                                         + chordJson (3, 0, 1024, noteOf (64, 37)) }));
        const auto before = music();
        // The command goes straight to the host in its own fields. The kit's check would already
        // have stopped the tuplet note that lies outside its tuplet.
        const auto result = hostResult ("{'type': 'writeNotes', 'staffNum': 1, 'voice': 1, 'replace': true, 'notes': " + c.notes
                                        + ", 'tuplets': " + c.tuplets + "}");
        EXPECT_FALSE ((bool) result["success"]);
        EXPECT_EQ (result["error"].toString(), c.error);
        EXPECT_EQ (music(), before);
    }
}

TEST_F (NvkNoteWritingCommands, ScalingRewritesThePassageOrFailsBeforeAnyChangeOnATuplet)
{
    // Bar 1: C quarter, D half from beat 2; bar 2: E whole; bars 3 and 4: F and G that doubling overwrites; bar 5: A.
    const auto flute = chordJson (1, 0, 256, noteOf (60, 35)) + ", " + chordJson (1, 256, 512, noteOf (62, 36, true)) + ", "
                       + chordJson (2, 0, 1024, noteOf (64, 37)) + ", " + chordJson (3, 0, 1024, noteOf (65, 38)) + ", "
                       + chordJson (4, 0, 1024, noteOf (67, 39)) + ", " + chordJson (5, 0, 1024, noteOf (69, 40));
    // This goes on the second staff. A third of the half note that the tuplet lasts is 170.7
    // ticks, rounded to 171.
    const auto tuplet = "{'bar': 4, 'type': 'Tuplet', 'position': 0, 'left': 3, 'right': 2, 'unit': 256}, " + chordJson (4, 0, 171, noteOf (72, 42));
    // Doubled, the D starts at 512 and lasts 1024, so it is split at the barline into two tied
    // halves; the last piece keeps the tie the D had before. The E fills bars 3 and 4, tied. The
    // summary counts 3 notes, not the 5 pieces. Halved, four bars shrink into two, leaving bars 3
    // and 4 empty.
    const struct
    {
        const char* command;
        const char* summary;
        const char* music;
    } steps[] = {
        { "{'type': 'scaleDurations', 'staffNums': [1], 'fromBar': 1, 'toBar': 2, 'factor': 'double'}",
          "Doubled the note values in bars 1-2 (3 note(s) rewritten).", "1:0+512:60 1:512+512:62~ 2:0+512:62~ 3:0+1024:64~ 4:0+1024:64 5:0+1024:69" },
        { "{'type': 'scaleDurations', 'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'factor': 'half'}",
          "Halved the note values in bars 1-4 (5 note(s) rewritten).", "1:0+128:60 1:128+256:62~ 1:512+512:64 2:0+512:65 2:512+512:67 5:0+1024:69" },
    };
    for (auto& step : steps)
    {
        // Both steps start from the original music, since each one changes bars the other reads.
        open (scoreWith (5, fourWinds, { flute }));
        EXPECT_EQ (runOne (step.command), juce::String (step.summary)) << step.command;
        EXPECT_EQ (music(), juce::String (step.music)) << step.command;
    }

    open (scoreWith (5, fourWinds, { flute, tuplet }));
    const auto before = scoreContent();
    // The tuplet is in bar 4, outside the passage but inside the bars that doubling would
    // overwrite, so the search has to run up to endBar.
    const auto result = hostResult ("{'type': 'scaleDurations', 'staffNums': [1, 2], 'fromBar': 1, 'toBar': 2, 'endBar': 4, 'rangeLength': 2048, "
                                    "'factor': 'double'}");
    EXPECT_EQ (result["error"].toString(), "Oboe has tuplets in bars 1-4; they cannot be scaled.");
    // The flute comes first in the list and has no tuplet, yet it is unchanged too: the staves are
    // checked before any of them is rewritten.
    EXPECT_EQ (scoreContent(), before);
    // The range check also uses endBar, so the error names bars 4-7 although the passage itself
    // lies inside the score.
    EXPECT_EQ (hostResult ("{'type': 'scaleDurations', 'staffNums': [1], 'fromBar': 4, 'toBar': 5, 'endBar': 7, 'factor': 'double'}")["error"]
                   .toString(), "Bars 4-7 are out of range (score has 5 bars).");
}

// Scaling clears the bars before it writes the notes back: a note the host refused there was lost,
// and the notes it wrote were counted as every one. Here bar 3 turns 2/4 after the check, so the
// flute's doubled bar 5 would run past the score's end.
TEST_F (NvkNoteWritingCommands, AStaffWhoseScaledNotesTheHostRefusesIsPutBackAsItWas)
{
    // The flute's note in bar 5 is the one that fails. With bars of 512 ticks it starts 1024 after
    // bar 3, and doubling moves it to 2048, where the four bars from bar 3 on end.
    const auto flute = chordJson (3, 0, 512, noteOf (60, 35)) + ", " + chordJson (4, 0, 512, noteOf (62, 36)) + ", "
                       + chordJson (5, 0, 512, noteOf (64, 37));
    // The oboe has nothing in bar 5, so its doubled music still fits. Its 67 becomes 1024 long and
    // is tied over two short bars, and the 69 moves from 512 to 1024, the start of bar 5.
    const auto oboe = chordJson (3, 0, 512, noteOf (67, 39)) + ", " + chordJson (4, 0, 256, noteOf (69, 40), 2);
    // One staff that could be scaled makes the command a success, and the summary tells how many
    // were left alone. When the only staff is refused, the command fails. The oboe column of the
    // second case shows its untouched music.
    const struct
    {
        const char* staffNums;
        const char* outcome;
        const char* oboe;
    } cases[] = {
        { "[1, 2]", "ok: Doubled the note values in bars 3-4 (2 note(s) rewritten); 1 staff/staves were left as they were: Sibelius refused some "
                    "of their scaled notes.", "3:0+512:67~ 4:0+512:67 5:0+512:69/v2" },
        { "[1]", "failed: Sibelius refused some of the scaled notes, so the music was left as it was.", "3:0+512:67 4:0+256:69/v2" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.staffNums);
        open (scoreWith (6, fourWinds, { flute, oboe }));
        // Both commands go in one batch, so that the time signature changes between the check of
        // the scaling and its run.
        const auto results = run ("[{'type': 'setTimeSignature', 'bar': 3, 'numerator': 2, 'denominator': 4, 'rewriteMusic': true}, "
                                  "{'type': 'scaleDurations', 'staffNums': " + juce::String (c.staffNums) + ", 'fromBar': 3, 'toBar': 4, "
                                  "'factor': 'double'}]");
        const auto& result = results[1];
        EXPECT_EQ ((bool) result["success"] ? "ok: " + result["summary"].toString() : "failed: " + result["error"].toString(),
                   juce::String (c.outcome));
        // The flute reads the same in both cases: its notes are halves at the start of their bars
        // and fit the shortened bars unchanged.
        EXPECT_EQ (music (1), "3:0+512:60 4:0+512:62 5:0+512:64");
        EXPECT_EQ (music (2), juce::String (c.oboe));
    }
}

// Scaling and a refused replacing write both clear bars and write notes again: the notes keep the
// accent of their note-rest and their colour.
TEST_F (NvkNoteWritingCommands, NotesWrittenAgainKeepWhatTheyCarried)
{
    // The articulation belongs to the note-rest and the colour to the note inside it, so the test
    // covers both levels.
    const auto accented = "{'bar': 1, 'type': 'NoteRest', 'position': 0, 'duration': 256, 'articulations': [4], "
                          "'notes': [{'pitch': 60, 'diatonicPitch': 35, 'colorRed': 200}]}";
    // Looks for the first note-rest of the flute whose first note is pitch 60. The size check
    // comes first because a rest has no note to read. If the C is lost, the returned text says so
    // in the failure message.
    const auto carried = [this]
    {
        for (auto& o : ov::test::elementsOf (dump()["staves"][0]["objects"]))
            if (o["type"] == "NoteRest" && o["notes"].size() > 0 && (int) o["notes"][0]["pitch"] == 60)
                return juce::JSON::toString (o["articulations"], true) + " " + o["notes"][0]["colorRed"].toString();
        return juce::String ("no C");
    };
    open (scoreWith (4, fourWinds, { juce::String (accented) }));
    EXPECT_EQ (runOne ("{'type': 'scaleDurations', 'staffNums': [1], 'fromBar': 1, 'toBar': 1, 'factor': 'double'}"),
               "Doubled the note values in bars 1-1 (1 note(s) rewritten).");
    EXPECT_EQ (carried(), "[4] 200") << "scaled";

    // The host takes no chord of 33 notes, after the bars were cleared.
    juce::StringArray chord;
    for (int pitch = 40; pitch < 73; ++pitch)
        chord.add ("{'pitch': " + juce::String (pitch) + ", 'diatonic': 0}");
    // Opened again so that the refused write starts from the original quarter note and not from
    // the scaled one.
    open (scoreWith (4, fourWinds, { juce::String (accented) }));
    // The E in bar 1 would take the place of the accented C before the chord in bar 2 is refused,
    // so the C seen afterwards has to be one that was written back.
    const auto refused = hostResult ("{'type': 'writeNotes', 'staffNum': 1, 'voice': 1, 'replace': true, 'notes': [{'bar': 1, 'pos': 0, "
                                     "'dur': 256, 'pitches': [{'pitch': 76, 'diatonic': 44}]}, {'bar': 2, 'pos': 0, 'dur': 256, "
                                     "'pitches': [" + chord.joinIntoString (", ") + "]}], 'tuplets': []}");
    EXPECT_EQ (refused["error"].toString(), "Nothing was written: Sibelius refused 1 note(s), so the bars of Flute were left as they were.");
    EXPECT_EQ (carried(), "[4] 200") << "put back";
}

// The score that holds every member away from its default: scaling keeps everything of each
// note-rest but the place and length it is meant to change, and the assistant's undo brings back
// the saved form; a passage holding grace notes, which no plug-in can write, is refused untouched.
TEST_F (NvkNoteWritingCommands, ScalingTheFixtureScoreKeepsEveryMemberButPlaceAndLength)
{
    const auto everyObject = juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile ("tests/companion/scores/every-object.json"));
    // Gives the sounding note-rests of a staff as text without the three fields that scaling may
    // change. Everything else takes part in the comparison, including members added to the score
    // format later.
    const auto kept = [this] (int staff)
    {
        juce::StringArray found;
        for (const auto& o : ov::test::elementsOf (ov::test::elementAt (dump()["staves"], staff - 1)["objects"]))
            if (o["type"] == "NoteRest" && o["notes"].size() > 0)
            {
                // Copying a juce::var shares the object behind it. Going through text gives a
                // separate object, so removing fields does not alter the dump.
                auto copy = juce::JSON::parse (juce::JSON::toString (o));
                for (const auto* field : { "bar", "position", "duration" })
                    copy.getDynamicObject()->removeProperty (field);
                found.add (juce::JSON::toString (copy));
            }
        return found.joinIntoString ("\n");
    };
    open (everyObject);
    // Both texts must be taken before the scaling: the whole score for the undo, and the reduced
    // form of staff 2 for the comparison right after it.
    const auto content = scoreContent();
    const auto before = kept (2);
    EXPECT_EQ (runOne ("{'type': 'scaleDurations', 'staffNums': [2], 'fromBar': 1, 'toBar': 2, 'factor': 'half'}"),
               "Halved the note values in bars 1-2 (2 note(s) rewritten).");
    EXPECT_EQ (kept (2), before);
    // The undo follows the scaling directly, and a single request has to bring back the whole
    // score, including the places and lengths that the comparison above leaves out.
    nvk::ActionUndo undo;
    EXPECT_TRUE ((bool) request (undo)["success"]);
    EXPECT_EQ (scoreContent(), content);

    // This comes after the undo, so the score is again the one held in content and the same text
    // can show that the refusal changed nothing.
    EXPECT_EQ (hostResult ("{'type': 'scaleDurations', 'staffNums': [1], 'fromBar': 1, 'toBar': 1, 'factor': 'half'}")["error"].toString(),
               "Violin has grace notes in bars 1-1; they cannot be scaled.");
    EXPECT_EQ (scoreContent(), content);
}

// Needs no open score, as it reads the command table and the schema built from it.
TEST (NvkNoteWritingSchema, NotesAndTupletsAreListsOfClosedObjectsWithTextPitchLists)
{
    const auto* spec = nvk::findCommandSpec ("writeNotes");
    // The pointer is dereferenced in the next step, so an unknown command has to end the test
    // here.
    ASSERT_NE (spec, nullptr);
    const auto properties = nvk::commandSchema (*spec)["properties"];
    // The description is the place where the schema says that an empty list is a rest and several
    // names are a chord, so its wording is checked in full.
    EXPECT_EQ (juce::JSON::toString (properties["notes"]["items"]["properties"]["pitches"], true),
               "{\"type\": \"array\", \"description\": \"Concert pitch note names such as C4 (middle C), F#5, Bb3. Several = a chord; "
               "empty = a rest.\", \"items\": {\"type\": \"string\"}}");
    const auto tuplet = properties["tuplets"]["items"];
    // All six fields have to be given, unlike voice, which the check fills in when it is missing.
    EXPECT_EQ (juce::JSON::toString (tuplet["required"], true), "[\"bar\", \"position\", \"left\", \"right\", \"unit\", \"notes\"]");
    const auto inner = tuplet["properties"]["notes"]["items"];
    // A note inside a tuplet has no bar field of its own; the tuplet's bar holds for it.
    EXPECT_EQ (juce::JSON::toString (inner["required"], true), "[\"position\", \"duration\", \"pitches\", \"tied\"]");
    EXPECT_FALSE ((bool) inner["additionalProperties"]);
    EXPECT_FALSE (inner.hasProperty ("description"));
}
