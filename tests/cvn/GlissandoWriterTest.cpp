// The glissando writer of the harp plug-in in the strict stand-in: the written-out notes, their
// beams and host commands, the lines, slur and text, clean-up on a second apply, and the pedal
// accidentals.
#include "CorvaneHost.h"
#include "JsonShape.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
/** One staff of four 4/4 bars; the notes are given as score objects. */
juce::String cvnScore (const juce::String& objectsJson, const juce::String& selection)
{
    // The object list is pasted between the square brackets unchanged, so it has to be
    // comma-separated JSON objects without brackets of its own. The selection has to be a complete
    // JSON value; "{}" gives a score with nothing selected.
    return R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Harp.sib", "bars": [1024, 1024, 1024, 1024],
      "staves": [{"fullName": "Harp", "shortName": "Hp.", "instrument": 1, "clef": "clef.treble", "objects": [)"
           + objectsJson + "]}], \"selection\": " + selection + "}";
}

// Bars count from 1. Positions and durations use the units of the bar lengths above: 256 to a
// crotchet, 1024 to a 4/4 bar. The diatonic number counts letter steps, 7 to the octave with C on
// multiples of 7, so C4 is 35 (5 times 7) and C5 is 42. Pitch and diatonic number must agree,
// because nothing here derives one from the other.
juce::String cvnNote (int bar, int position, int duration, int pitch, int diatonic)
{
    return juce::String::formatted (R"({"bar": %d, "type": "NoteRest", "position": %d, "duration": %d, "notes": [{"pitch": %d, "diatonicPitch": %d}]})",
                                    bar, position, duration, pitch, diatonic);
}

// The range runs over bars 1 and 2 of staff 1, so it takes in the source and the destination
// whether they stand in two bars or both in bar 1.
const juce::String cvnWholeBarOne = R"({"staves": [1], "firstBar": 1, "lastBar": 2, "startPos": 0, "endPos": -1})";

// Tests open a small score, call "apply" with a pedal string and the options that differ from the
// defaults, then read the result back. The number passed to chords and objects is the staff,
// counted from 1.
class GlissandoWriter : public ov::test::CorvaneHost
{
protected:
    /** C4 crotchet on beat 1 of bar 1 and C5 on beat 1 of bar 2, both selected. */
    void openOctave (int srcDuration = 256)
    {
        // Only the source's length can vary, as the half note of the keep-head test needs (512).
        // The two notes lie seven letter steps apart, 35 to 42, which is the full number of steps
        // the writer puts in.
        openScore (cvnScore (cvnNote (1, 0, srcDuration, 60, 35) + ", " + cvnNote (2, 0, 256, 72, 42), cvnWholeBarOne));
    }

    static juce::Array<int> diatonicTops (const juce::Array<juce::var>& found)
    {
        // The last entry of a chord's notes is read as its top note, which relies on notes being
        // listed from low to high. For a single note the last entry is also the first.
        juce::Array<int> tops;
        for (const auto& c : found)
            tops.add ((int) c["notes"][c["notes"].size() - 1]["diatonicPitch"]);
        return tops;
    }
};
} // namespace

// Nine chords are the source, seven steps and the untouched destination. The seventh step already
// has the destination's pitch, so 42 comes twice at the end, and it is the hidden one that only
// carries the beam.
TEST_F (GlissandoWriter, WrittenOutShowsSevenChordsAndHidesTheBeamedSeventhStep)
{
    openOctave();
    EXPECT_EQ ((int) call ("apply", applyArgs ("-------")), 1);
    const auto found = chords (1);
    ASSERT_EQ (found.size(), 9) << juce::JSON::toString (host.dumpScore());
    EXPECT_EQ (diatonicTops (found), juce::Array<int> ({ 35, 36, 37, 38, 39, 40, 41, 42, 42 }));
    // The loop stops before the ninth chord, which is the destination crotchet in bar 2. The eight
    // short chords start at 0, 16, 32 and so on up to 112, and only index 7 is hidden. The source
    // at index 0 is left out of the beam check.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ ((int) found[i]["duration"], 16) << i;
        EXPECT_EQ ((int) found[i]["position"], 16 * i) << i;
        EXPECT_EQ ((bool) found[i]["notes"][0]["hidden"], i == 7) << i;
        if (i > 0)
            EXPECT_EQ ((int) found[i]["beam"], 3) << i;
    }
}

TEST_F (GlissandoWriter, WrittenOutNotesNeverPassTheTargetUpOrDown)
{
    // A crotchet to a crotchet a bar later, each step count from 0 to 9 up and down from two
    // starts, and the flute's F5 to B flat 5 of the demo score.
    const auto naturalPitch = [] (int diatonic) { return 12 * (diatonic / 7) + std::array { 0, 2, 4, 5, 7, 9, 11 }[(size_t) (diatonic % 7)]; };
    struct Glissando
    {
        int srcPitch, srcDiatonic, destPitch, destDiatonic;
    };
    // The third row is F5 to F sharp 5: the pitch rises but the letter stays, so there are no
    // steps to write and only the two end notes remain. The loops below add 36 rows: two starts,
    // nine step counts, two directions.
    std::vector<Glissando> table { { 77, 45, 82, 48 }, { 82, 48, 77, 45 }, { 77, 45, 78, 45 } };
    for (const auto src : { 45, 38 })
        for (int steps = 1; steps <= 9; ++steps)
            for (const auto direction : { 1, -1 })
                table.push_back ({ naturalPitch (src), src, naturalPitch (src + steps * direction), src + steps * direction });

    // A new score is opened for each row, so nothing written for one glissando can reach the next.
    for (const auto& g : table)
    {
        const auto name = juce::String (g.srcPitch) + " to " + juce::String (g.destPitch);
        openScore (cvnScore (cvnNote (1, 0, 256, g.srcPitch, g.srcDiatonic) + ", " + cvnNote (2, 0, 256, g.destPitch, g.destDiatonic), cvnWholeBarOne));
        EXPECT_EQ ((int) call ("apply", applyArgs ("-------")), 1) << name;

        // Rests are NoteRest objects with an empty note list, so the size test keeps them out of
        // the comparison.
        juce::Array<juce::var> written;
        for (const auto& o : ov::test::elementsOf (ov::test::elementAt (savedScore()["staves"], 0)["objects"]))
            if (o["type"].toString() == "NoteRest" && o["notes"].size() > 0)
                written.add (o);
        // Saved objects are put in playing order first, because the expected list is compared
        // index by index. The bar is compared before the position, since positions start again at
        // 0 in each bar.
        std::stable_sort (written.begin(), written.end(), [] (const juce::var& a, const juce::var& b)
        {
            return std::make_pair ((int) a["bar"], (int) a["position"]) < std::make_pair ((int) b["bar"], (int) b["position"]);
        });
        // Steps up to the target: the specified seven at most, the last of them hidden.
        const auto steps = std::min (7, std::abs (g.destDiatonic - g.srcDiatonic));
        // The sign comes from the pitches, not the letters. For F5 to F sharp 5 it is 1, but with
        // no steps it has no effect.
        const auto direction = g.destPitch > g.srcPitch ? 1 : -1;
        // The expected list is the source, the steps and then the destination. From 45 to 48 that
        // is 45, 46, 47, 48, 48, where the first 48 is the hidden step. Nine steps up from 45 stop
        // at 52 after seven and then jump to the destination, 54.
        juce::Array<int> expected;
        for (int i = 0; i <= steps; ++i)
            expected.add (g.srcDiatonic + i * direction);
        expected.add (g.destDiatonic);
        juce::Array<int> tops;
        for (const auto& c : written)
            tops.add ((int) c["notes"][c["notes"].size() - 1]["diatonicPitch"]);
        EXPECT_EQ (tops, expected) << name;
        // The full lists are compared before this, so a wrong count still prints both of them;
        // stopping here keeps the loop below from running on the wrong chords.
        ASSERT_EQ (written.size(), expected.size()) << name;
        // The source and the destination are skipped. The hidden chord is the one at index
        // "steps", the last before the destination; with no steps the loop does not run at all.
        for (int i = 1; i < written.size() - 1; ++i)
            EXPECT_EQ ((bool) written[i]["notes"][0]["hidden"], i == steps) << name << ", step " << i;
        // The line is expected even where no step lies between the two notes.
        EXPECT_EQ (objects (1, "Line").size(), 1) << name;
    }
}

TEST_F (GlissandoWriter, WrittenOutRunsEndBeamFlipAndSpacingOnTheirOwnSelections)
{
    openOctave();
    call ("apply", applyArgs ("-------"));
    // Each record holds the command together with the selection it ran on, so the order and the
    // scope of the three commands can be checked after the call has ended.
    const auto records = host.commandRecords();
    juce::StringArray order;
    for (const auto& r : ov::test::elementsOf (records))
        order.add (r["command"].toString());
    // The destination lasts a crotchet, so the beam stops at the hidden step.
    EXPECT_EQ (order.joinIntoString (","), "end_beam,flip,reset_note_spacing");
    // Ending the beam must touch one chord alone. Index 7 is the hidden step, the eighth object of
    // the bar counted from 0.
    const auto endBeam = records[0]["selection"]["items"];
    ASSERT_EQ (endBeam.size(), 1) << juce::JSON::toString (records);
    EXPECT_EQ ((int) endBeam[0]["index"], 7);
    // Eight items match the source and its seven steps, one fewer than the nine chords on the
    // staff.
    EXPECT_EQ (records[1]["selection"]["items"].size(), 8);
    const auto spacing = records[2]["selection"];
    EXPECT_EQ ((int) spacing["firstBar"], 1);
    EXPECT_EQ ((int) spacing["lastBar"], 2);
    // The spacing range closes at 256 in bar 2, which is where the destination crotchet ends
    // (position 0 plus 256).
    EXPECT_EQ ((int) spacing["endPos"], 256);
    // Redrawing has to be on again when the call returns.
    EXPECT_TRUE ((bool) host.dumpScore()["redraw"]);
}

// Here the destination stands on beat 2 of the same bar, so the eight short chords have 256 units
// to fit into, not a whole bar. At 16 units each the last begins at 7 times 16, or 112, and ends
// at 128, well before the destination.
TEST_F (GlissandoWriter, ACrotchetWithTwoBeamsIsWrittenInSixteenths)
{
    openScore (cvnScore (cvnNote (1, 0, 256, 60, 35) + ", " + cvnNote (1, 256, 256, 72, 42), cvnWholeBarOne));
    call ("apply", applyArgs ("-------", { { "beams", "Beams2" } }));
    const auto found = chords (1);
    ASSERT_EQ (found.size(), 9);
    EXPECT_EQ ((int) found[0]["duration"], 16);
    EXPECT_EQ ((int) found[7]["position"], 112);
}

TEST_F (GlissandoWriter, NotWrittenOutShortensTheSourceOnlyWithAddBeams)
{
    struct Case
    {
        bool addBeams;
        int chordCount, firstDuration;
    };
    // With "spell" at 0 no steps are shown. Added beams shorten the source to 16 and put one
    // hidden chord after it, which makes three chords with the destination; without them the
    // source keeps its 256 and the staff its two chords. The line is drawn in both cases.
    for (const auto& c : { Case { true, 3, 16 }, Case { false, 2, 256 } })
    {
        openOctave();
        call ("apply", applyArgs ("-------", { { "spell", "0" }, { "nonWrittenAddBeams", c.addBeams } }));
        const auto found = chords (1);
        ASSERT_EQ (found.size(), c.chordCount) << c.addBeams;
        EXPECT_EQ ((int) found[0]["duration"], c.firstDuration) << c.addBeams;
        if (c.addBeams)
            EXPECT_TRUE ((bool) found[1]["notes"][0]["hidden"]);
        EXPECT_EQ (objects (1, "Line").size(), 1) << c.addBeams;
    }
}

TEST_F (GlissandoWriter, KeepHeadPutsAStemlessHalfNoteInVoiceThreeOverAHeadlessSource)
{
    openOctave (512);
    call ("apply", applyArgs ("-------", { { "spell", "0" }, { "noSpellKeepNoteHead", "1" } }));
    juce::var head, source;
    // The extra note and the source share bar 1, position 0, so the voice is tested first;
    // otherwise the voice 3 note would also match as the source.
    for (const auto& c : chords (1))
    {
        if ((int) c["voice"] == 3)
            head = c;
        else if ((int) c["bar"] == 1 && (int) c["position"] == 0)
            source = c;
    }
    ASSERT_TRUE (head.isObject()) << juce::JSON::toString (host.dumpScore());
    // The written length of 512 now shows on the extra note, while the source below it has shrunk
    // to 16 and lost its head. Style 8 is the stemless head and style 7 the missing one.
    EXPECT_EQ ((int) head["duration"], 512);
    EXPECT_EQ ((int) head["notes"][0]["noteStyle"], 8);
    EXPECT_EQ ((int) head["notes"][0]["pitch"], 60);
    ASSERT_TRUE (source.isObject());
    EXPECT_EQ ((int) source["notes"][0]["noteStyle"], 7);
    EXPECT_EQ ((int) source["duration"], 16);
}

TEST_F (GlissandoWriter, AThreeNoteSourceGivesTheDestinationTwoNotesAndThreeLines)
{
    // The source is F, A and C with the letters 31, 33 and 35. Its top note is 7 steps below the
    // destination's 42, so the same shape moved up gives 38, 40 and 42, and the low F goes from
    // pitch 53 to 65.
    const auto chord = R"({"bar": 1, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 53, "diatonicPitch": 31}, )"
                       R"({"pitch": 57, "diatonicPitch": 33}, {"pitch": 60, "diatonicPitch": 35}]})";
    // A destination chord is reshaped from its top note: its lower notes are replaced.
    const juce::String destinations[] = {
        cvnNote (2, 0, 256, 72, 42),
        R"({"bar": 2, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 62, "diatonicPitch": 36}, )"
        R"({"pitch": 72, "diatonicPitch": 42}]})",
    };
    // The second destination brings a D (36) of its own. It must end up with the same three notes
    // as the single C5, so the D may not survive.
    for (const auto& destination : destinations)
    {
        SCOPED_TRACE (destination.toStdString());
        openScore (cvnScore (juce::String (chord) + ", " + destination, cvnWholeBarOne));
        call ("apply", applyArgs ("-------"));
        const auto found = chords (1);
        // The destination is in bar 2 after all written steps, which makes it the last chord of
        // the staff.
        const auto dest = found.getLast();
        ASSERT_EQ (dest["notes"].size(), 3) << juce::JSON::toString (host.dumpScore());
        EXPECT_EQ ((int) dest["notes"][0]["diatonicPitch"], 38);
        EXPECT_EQ ((int) dest["notes"][1]["diatonicPitch"], 40);
        EXPECT_EQ ((int) dest["notes"][0]["pitch"], 65);
        EXPECT_EQ ((int) dest["notes"][2]["pitch"], 72);
        EXPECT_EQ (objects (1, "Line").size(), 3);
    }
}

TEST_F (GlissandoWriter, LineTypesSlurAndGlissText)
{
    struct Case
    {
        const char* lineType;
        const char* type;
        const char* style;
    };
    // The straight line is a plain "Line" object while the other two are "GlissandoLine" objects,
    // so the type is part of the lookup as well as the style.
    for (const auto& c : { Case { "Straight", "Line", "line.staff.plain" }, Case { "Wavy", "GlissandoLine", "line.staff.gliss.wavy" },
                           Case { "Gliss", "GlissandoLine", "line.staff.gliss.straight" } })
    {
        openOctave();
        call ("apply", applyArgs ("-------", { { "lineType", c.lineType }, { "writeGlissWord", "1" } }));
        const auto lines = objects (1, c.type);
        ASSERT_EQ (lines.size(), 1) << c.lineType;
        EXPECT_EQ (lines[0]["styleId"].toString(), c.style);
        // The line runs from the last shown step (the sixth sixteenth) to the destination.
        EXPECT_EQ ((int) lines[0]["position"], 96);
        // The line stops where the destination begins, at 1024 from the start of bar 1, so from 96
        // it lasts 928. The slur starts at the source instead and covers the whole 1024.
        EXPECT_EQ ((int) lines[0]["duration"], 1024 - 96);
        const auto slurs = objects (1, "Slur");
        ASSERT_EQ (slurs.size(), 1);
        EXPECT_EQ (slurs[0]["styleId"].toString(), "line.staff.slur.up");
        EXPECT_EQ ((int) slurs[0]["duration"], 1024);
        const auto gliss = objects (1, "Text");
        // Playback also leaves its commands as Text objects on this staff, so the word is counted
        // by its exact text and not by the number of texts.
        int glissTexts = 0;
        for (const auto& t : gliss)
            glissTexts += t["text"].toString() == "gliss." ? 1 : 0;
        EXPECT_EQ (glissTexts, 1);
    }
}

TEST_F (GlissandoWriter, ApplyingTwiceEqualsApplyingOnce)
{
    openOctave();
    call ("apply", applyArgs ("--bb--b", { { "writeGlissWord", "1" } }));
    const auto once = juce::JSON::toString (host.dumpScore()["staves"]);
    // The second apply works on a score read back from the dump, as after saving and opening
    // again, not on the objects the first apply left in memory.
    host.openScore ([this]
    {
        hostsim::SimScore s;
        juce::String error;
        hostsim::ScoreFile::read (host.dumpScore(), s, error);
        return s;
    }());
    call ("apply", applyArgs ("--bb--b", { { "writeGlissWord", "1" } }));
    // Only the staves are compared. A second set of steps, lines or texts, or a source shortened
    // twice, would show up as a difference.
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()["staves"]), once);
}

// The pedal string gives the pedals in the order D, C, B, E, F, G, A, so "--bb--b" sets B, E and A
// flat. A letter is the diatonic number modulo 7 with C as 0: B is 6 and sounds 70 instead of 71,
// F is 3 and stays at 65 without an accidental style.
TEST_F (GlissandoWriter, PedalAccidentalsAreCautionary)
{
    openOctave();
    call ("apply", applyArgs ("--bb--b"));
    bool sawB = false, sawF = false;
    for (const auto& c : chords (1))
    {
        const auto note = c["notes"][0];
        const int step = (int) note["diatonicPitch"] % 7;
        if (step == 6)
        {
            sawB = true;
            EXPECT_EQ ((int) note["pitch"], 70);
            EXPECT_EQ ((int) note["accidentalStyle"], 2);
        }
        if (step == 3)
        {
            sawF = true;
            EXPECT_EQ ((int) note["pitch"], 65);
            EXPECT_EQ ((int) note["accidentalStyle"], 0);
        }
    }
    // Without these flags the test would pass on a staff that has no B or F at all.
    EXPECT_TRUE (sawB && sawF);
}

// "apply" answers 1 only when it wrote a glissando; otherwise it says what to select.
TEST_F (GlissandoWriter, NothingUsableSelectedWritesNothingSaysWhatToSelectAndRedrawsAgain)
{
    const auto twoNotes = cvnNote (1, 0, 256, 60, 35) + ", " + cvnNote (2, 0, 256, 72, 42);
    const struct
    {
        const char* name;
        juce::String objects, selection;
        int answer, chordsAfter;
    } cases[] {
        { "bars without notes", cvnNote (1, 0, 256, 60, 35), R"({"staves": [1], "firstBar": 3, "lastBar": 3, "startPos": 0, "endPos": -1})", 0, 1 },
        { "nothing selected", twoNotes, "{}", 0, 2 },
        { "one note", twoNotes, R"({"staves": [1], "firstBar": 1, "lastBar": 1, "startPos": 0, "endPos": -1})", 0, 2 },
        { "the first and the last note", twoNotes, cvnWholeBarOne, 1, 9 },
    };
    for (const auto& c : cases)
    {
        openScore (cvnScore (c.objects, c.selection));
        // Only the messages added by this call count, since the host may still hold those of
        // earlier rows.
        const auto messagesBefore = host.messageBoxes().size();
        EXPECT_EQ ((int) call ("apply", applyArgs ("-------")), c.answer) << c.name;
        EXPECT_EQ (chords (1).size(), c.chordsAfter) << c.name;
        EXPECT_TRUE ((bool) host.dumpScore()["redraw"]) << c.name;
        const auto messages = host.messageBoxes();
        // The assertion also protects the call to back() below, which needs at least one message.
        ASSERT_EQ (messages.size(), messagesBefore + (c.answer == 0 ? 1 : 0)) << c.name;
        if (c.answer == 0)
        {
            EXPECT_TRUE (messages.back().text.startsWith ("To write a glissando, select its first and its last note")) << messages.back().text;
        }
    }
}

// No "apply" has run, so the panel has no step of its own to take back. The empty command list
// shows that the request is not passed on to the host's own undo or redo.
TEST_F (GlissandoWriter, UndoAndRedoWithoutAStepOfThePanelsRunNoHostCommandAndSayWhy)
{
    openOctave();
    call ("undo", {});
    call ("redo", {});
    EXPECT_EQ (commands().joinIntoString (","), "");
    juce::StringArray said;
    for (const auto& box : host.messageBoxes())
        said.add (box.text);
    EXPECT_EQ (said, juce::StringArray ("There is nothing of the harp panel's to undo.", "There is nothing of the harp panel's to redo."));
}

TEST_F (GlissandoWriter, WritingANotesAccidentalKeepsItsLetterAndMovesItsPitch)
{
    openOctave();
    // The snippet stores the pitch and name after the flat before it writes the sharp, so one
    // answer shows both. C4 goes from 60 to 59 as Cb and to 61 as C#, counted from the natural
    // each time, while the diatonic number stays 35.
    ASSERT_EQ (host.loadPluginText ("Snippet", "{\n\tRun \"() {\nnote = Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(0).Highest;\n"
                                               "note.Accidental = -1;\nfirst = note.Pitch & note.Name;\nnote.Accidental = 1;\n"
                                               "return first & ' ' & note.Pitch & note.Name & ' ' & note.DiatonicPitch;\n}\"\n}\n"),
               juce::String());
    const auto r = host.callMethod ("Snippet", "Run", juce::var (juce::Array<juce::var>()));
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), "59Cb 61C# 35");
}

// The source chord is written again shortened and a destination drawn on the staff below moves
// there: each keeps everything it carried (articulations over the host's whole range, showing in
// the score and parts, the passes it plays on, its notes' own members) but what the move changes.
TEST_F (GlissandoWriter, RewrittenSourceAndCrossStaffDestinationKeepWhatTheyCarried)
{
    // The destination is stored on staff 1 with "crossStaff" 2, so the writer has to move it to
    // staff 2. Both chords carry unusual values on purpose: a member lost in the rewriting then
    // shows up in the comparison.
    openScore (R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Harp.sib", "bars": [1024, 1024, 1024, 1024], "staves": [
      {"fullName": "Harp", "shortName": "Hp.", "instrument": 1, "clef": "clef.treble", "objects": [
        {"bar": 1, "type": "NoteRest", "position": 0, "duration": 256, "articulations": [4, 15, 31], "showInParts": false, "mutedPasses": [2],
         "dx": 5, "notes": [{"pitch": 60, "diatonicPitch": 35, "colorRed": 200, "noteStyle": 2}]},
        {"bar": 2, "type": "NoteRest", "position": 0, "duration": 256, "crossStaff": 2, "articulations": [2, 20], "showInScore": false,
         "mutedPasses": [1, 3], "dodge": 2, "notes": [{"pitch": 72, "diatonicPitch": 42, "colorRed": 100, "accidentalStyle": 2}]}]},
      {"fullName": "Harp", "shortName": "Hp.", "instrument": 1, "clef": "clef.bass", "objects": []}],
      "selection": )" + cvnWholeBarOne + "}");
    // The glissando's playback sets the velocities of its first and last notes.
    const auto without = [] (const juce::var& chord, std::initializer_list<const char*> changed)
    {
        // A juce::var holding an object only refers to it, so the chord is copied through JSON
        // text; removing members directly would change the caller's chord as well.
        auto copy = juce::JSON::parse (juce::JSON::toString (chord));
        for (const auto* field : changed)
            copy.getDynamicObject()->removeProperty (field);
        for (const auto& note : ov::test::elementsOf (copy["notes"]))
            for (const auto* field : { "originalVelocity", "useOriginalVelocity" })
                note.getDynamicObject()->removeProperty (field);
        return juce::JSON::toString (copy);
    };
    // Both chords are read before the call, while they still stand together on staff 1.
    const auto sourceBefore = chords (1)[0];
    const auto destinationBefore = chords (1)[1];
    EXPECT_EQ ((int) call ("apply", applyArgs ("-------")), 1);
    const auto source = chords (1);
    ASSERT_FALSE (source.isEmpty());
    // The source may differ only in its length and beam, and the destination below only in its
    // cross-staff member, besides the playback velocities removed from both.
    EXPECT_EQ (without (source[0], { "duration", "beam" }), without (sourceBefore, { "duration", "beam" }));
    const auto moved = chords (2);
    ASSERT_EQ (moved.size(), 1) << juce::JSON::toString (host.dumpScore());
    EXPECT_EQ ((int) moved[0]["bar"], 2);
    EXPECT_EQ (without (moved[0], { "crossStaff" }), without (destinationBefore, { "crossStaff" }));
}
