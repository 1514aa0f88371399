// The host plug-in in the strict stand-in, installed by the kit: what "fetch" reads of the
// selected passage and what "write" does to the score.
#include "JsonShape.h"
#include "ProductHost.h"

namespace
{
const char* const bassScore = R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Bass.sib",
  "bars": [1024, 1024, 1024, 1024, 1024, 768, 1024, 1024, 1024, 1024],
  "staves": [
    {"fullName": "Guitar", "shortName": "Gtr.", "instrument": 1, "clef": "clef.treble", "objects": [
      {"bar": 5, "type": "GuitarFrame", "position": 0, "name": "C7alt", "chromaticRoot": 60, "diatonicRoot": 35,
       "chromaticBass": 60, "diatonicBass": 35, "suffixes": ["7", "alt"], "pitches": [60, 64, 70]},
      {"bar": 6, "type": "GuitarFrame", "position": 512, "name": "Fm"}]},
    {"fullName": "Bass", "shortName": "Bs.", "instrument": 2, "clef": "clef.bass", "objects": [
      {"bar": 7, "type": "NoteRest", "position": 0, "duration": 512, "notes": [{"pitch": 36}, {"pitch": 43}]},
      {"bar": 7, "type": "NoteRest", "position": 512, "duration": 512, "notes": [{"pitch": 40}]},
      {"bar": 7, "type": "NoteRest", "position": 0, "duration": 1024, "voice": 2, "notes": [{"pitch": 31}]},
      {"bar": 9, "type": "NoteRest", "position": 0, "duration": 1024, "notes": [{"pitch": 33}]}]}],
  "selection": {"staves": [1, 2], "firstBar": 5, "lastBar": 8, "startPos": 0, "endPos": -1}})";

class BrdHostPlugin : public ov::test::ProductHost
{
protected:
    BrdHostPlugin() : ProductHost ("BRD") { openScoreJson (bassScore); }

    juce::var call (const juce::String& method, const juce::String& argumentJson)
    {
        const auto r = host.callMethod ("OV_Brindle", method, juce::Array<juce::var> { juce::JSON::parse (argumentJson) });
        EXPECT_TRUE (r.ok()) << r.message;
        return r.value;
    }

    juce::String staves() const { return juce::JSON::toString (host.dumpScore()["staves"]); }

    /** (voice, pitches) of each note-rest holding notes in a bar of a staff. */
    juce::StringArray notesIn (int staff, int bar) const
    {
        juce::StringArray found;
        for (const auto& o : objectsOf (staff, bar, "NoteRest"))
        {
            juce::StringArray pitches;
            for (const auto& n : ov::test::elementsOf (o["notes"]))
                pitches.add (n["pitch"].toString() + "/" + n["diatonicPitch"].toString());
            if (! pitches.isEmpty())
                found.add ("v" + juce::String ((int) o.getProperty ("voice", 1)) + "@" + o["position"].toString() + ":" + pitches.joinIntoString (" "));
        }
        return found;
    }
};

/** The chord symbols a fetch reply lists in one bar of one staff, both counted from 0. */
juce::var chordListOf (const juce::var& reply, int staff, int bar)
{
    return ov::test::elementAt (ov::test::elementAt (reply["staffList"], staff)["staffBarList"], bar)["chordList"];
}

juce::Array<int> barNumbersOf (const juce::var& list)
{
    juce::Array<int> numbers;
    for (const auto& item : ov::test::elementsOf (list))
        numbers.add ((int) item["barNumber"]);
    return numbers;
}
} // namespace

TEST_F (BrdHostPlugin, APassageOfBars5To8ListsThoseBarsEverywhere)
{
    const auto reply = call ("fetch", "null");
    const juce::Array<int> bars5to8 { 5, 6, 7, 8 };
    EXPECT_EQ (barNumbersOf (reply["barList"]), bars5to8);
    EXPECT_EQ ((int) ov::test::elementAt (reply["barList"], 1)["length"], 768);
    ASSERT_EQ (reply["staffList"].size(), 2);
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_EQ ((int) reply["staffList"][s]["staffNum"], s + 1);
        EXPECT_EQ (barNumbersOf (reply["staffList"][s]["staffBarList"]), bars5to8) << "staff " << s + 1;
    }
    const auto fm = ov::test::elementAt (chordListOf (reply, 0, 1), 0);
    EXPECT_EQ (fm["name"].toString(), "Fm");
    EXPECT_EQ ((int) fm["pos"], 512);
    EXPECT_EQ (juce::JSON::toString (fm["suffixList"], true), R"(["m"])");
    EXPECT_TRUE (ov::test::elementsOf (chordListOf (reply, 1, 0)).isEmpty());
}

TEST_F (BrdHostPlugin, ASeventhAltChordIsSpelledByThePluginAsTexts)
{
    const auto chord = ov::test::elementAt (chordListOf (call ("fetch", "null"), 0, 0), 0);
    EXPECT_EQ (juce::JSON::toString (chord["pitchList"], true), R"(["60", "64", "68", "70", "73", "78"])");
    EXPECT_EQ (juce::JSON::toString (chord["suffixList"], true), R"(["7", "alt"])");
    EXPECT_EQ ((int) chord["chromaticRoot"], 60);
    EXPECT_EQ ((int) chord["diatonicBass"], 35);
}

TEST_F (BrdHostPlugin, FetchWithoutAPassageReturnsFalse)
{
    openScoreJson (R"({"format": "hostsim-score", "version": 1, "bars": [1024],
        "staves": [{"fullName": "Bass", "shortName": "Bs.", "instrument": 1, "objects": []}]})");
    EXPECT_EQ (call ("fetch", "null"), juce::var (false));
}

TEST_F (BrdHostPlugin, WriteDeletesTheNotesOfEveryVoiceBeforeAddingTheNewOnes)
{
    call ("write", R"({"score": {"staffList": [{"staffNum": 2, "staffBarList": [
        {"barNumber": 7, "noteList": [{"position": 0, "duration": 256, "pitch": 39, "diatonicPitch": 23, "info": ""},
                                      {"position": 256, "duration": 256, "pitch": 39, "diatonicPitch": 0, "info": ""}]},
        {"barNumber": 8, "noteList": []}]}]}})");
    EXPECT_EQ (notesIn (2, 7).joinIntoString (" | "), "v1@0:39/23 | v1@256:39/22")
        << "Eb as sent, and the host's own spelling (D#) where none was given";
    EXPECT_EQ (notesIn (2, 9).joinIntoString (" | "), "v1@0:33/19") << "a bar not listed keeps its notes";
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

TEST_F (BrdHostPlugin, AWriteToABarTheScoreNoLongerHasChangesNothing)
{
    const auto before = staves();
    const auto reply = call ("write", R"({"score": {"staffList": [{"staffNum": 2, "staffBarList": [
        {"barNumber": 7, "noteList": [{"position": 0, "duration": 256, "pitch": 40, "diatonicPitch": 0}]},
        {"barNumber": 99, "noteList": []}]}]}})");
    EXPECT_EQ (juce::JSON::toString (reply, true),
               R"({"written": false, "changed": false, "restored": false, "refused": "bar", "staffNum": 2, "barNumber": 99, "position": -1, "lost": []})");
    EXPECT_EQ (staves(), before);
    EXPECT_EQ (call ("write", R"({"score": {"staffList": [{"staffNum": 9, "staffBarList": [{"barNumber": 7, "noteList": []}]}]}})")["refused"],
               juce::var ("bar"));
    EXPECT_EQ (staves(), before);
}

// Bars were emptied and then written without a check of each note: a refused note stopped the
// run, and a later bar lost its notes without getting the new ones. The bars are put back within
// the failing call itself: an undo asked for in a later call could take back whatever came
// between (the user's edit, another tool's store) instead.
TEST_F (BrdHostPlugin, AWriteRefusedPartWayPutsEveryBarBackWithinTheSameCall)
{
    const auto note = [] (int position, int pitch) { return R"({"position": )" + juce::String (position) + R"(, "duration": 256, "pitch": )" + juce::String (pitch) + R"(, "diatonicPitch": 0})"; };
    const auto write = [&] (const juce::String& bar9Notes)
    {
        return call ("write", R"({"score": {"staffList": [{"staffNum": 2, "staffBarList": [{"barNumber": 7, "noteList": [)" + note (0, 36)
                                  + R"(]}, {"barNumber": 9, "noteList": [)" + bar9Notes + "]}]}]}}");
    };
    // Bar 7 holds a chord, a second note and a note in voice 2; bar 9 one note.
    const auto before = staves();

    // Bar 9 is 1024 ticks long: the stand-in refuses a note at 1024, after bar 7 was rewritten.
    const auto reply = write (note (0, 40) + ", " + note (1024, 41));
    EXPECT_EQ (juce::JSON::toString (reply, true),
               R"({"written": false, "changed": true, "restored": true, "refused": "note", "staffNum": 2, "barNumber": 9, "position": 1024, "lost": []})");
    EXPECT_EQ (staves(), before) << "every bar the write touched is as it was, voices, chords and spellings alike";

    EXPECT_TRUE ((bool) write (note (0, 38))["written"]) << "a write that fits still goes in";
    EXPECT_EQ (notesIn (2, 9).joinIntoString (" | "), "v1@0:38/22");
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

TEST_F (BrdHostPlugin, TheLineIsWrittenIntoTheScoreItsChordsCameFromWhicheverIsInFront)
{
    ASSERT_TRUE (call ("fetch", "null").isObject());
    const auto other = openAnotherScore();
    ASSERT_TRUE (host.callMethod ("KLE", "storeScoreMetadata", juce::Array<juce::var> { juce::JSON::parse (R"({"section": "Mine", "payload": "kept"})") }).ok());
    const auto otherBefore = juce::JSON::toString (savedFormOf (other));
    const auto write = [this] (int position)
    {
        return call ("write", R"({"score": {"staffList": [{"staffNum": 2, "staffBarList": [{"barNumber": 2, "noteList": [)"
                                  R"({"position": )" + juce::String (position) + R"(, "duration": 256, "pitch": 40, "diatonicPitch": 0}]}]}]}})");
    };
    EXPECT_TRUE ((bool) write (0)["written"]);
    EXPECT_EQ (juce::JSON::toString (savedFormOf (other)), otherBefore) << "the score in front is untouched";
    bringToFront ("/scores/Bass.sib");
    EXPECT_EQ (notesIn (2, 2).joinIntoString (" | "), "v1@0:40/23");

    // Refused part way (bar 2 is 1024 ticks long) with the other score in front: the bars are put
    // back in the write's own score, and the score in front is untouched.
    bringToFront (other);
    const auto refused = write (1024);
    EXPECT_FALSE ((bool) refused["written"]);
    EXPECT_TRUE ((bool) refused["restored"]);
    EXPECT_EQ (juce::JSON::toString (savedFormOf (other)), otherBefore);
    bringToFront ("/scores/Bass.sib");
    EXPECT_EQ (notesIn (2, 2).joinIntoString (" | "), "v1@0:40/23");
}

// A grace note can be read but not made: the restore leaves it out, rather than writing a plain
// note over the notes after it, and says so rather than reporting the passage as it was.
TEST_F (BrdHostPlugin, WhatARestoreCannotPutBackIsNamed)
{
    auto score = juce::JSON::parse (bassScore);
    score["staves"][1]["objects"].getArray()->add (juce::JSON::parse (
        R"({"bar": 8, "type": "NoteRest", "position": 0, "duration": 64, "grace": true, "articulations": [2], "notes": [{"pitch": 38}]})"));
    openScoreJson (juce::JSON::toString (score));
    const auto reply = call ("write", R"({"score": {"staffList": [{"staffNum": 2, "staffBarList": [
        {"barNumber": 8, "noteList": [{"position": 0, "duration": 256, "pitch": 36, "diatonicPitch": 0}]},
        {"barNumber": 9, "noteList": [{"position": 1024, "duration": 256, "pitch": 40, "diatonicPitch": 0}]}]}]}})");
    EXPECT_FALSE ((bool) reply["restored"]);
    EXPECT_EQ (juce::JSON::toString (reply["lost"], true), R"(["the grace note at position 0 of bar 8"])");
}

// A restore that reports the passage as it was leaves it so, in the saved form; otherwise it names
// what differs.
TEST_F (BrdHostPlugin, ARestoreIsReportedAsCompleteOnlyWhenThePassageIsAsItWas)
{
    struct Case { const char* name; const char* objects; };
    const Case cases[] = {
        { "a triplet inside a 4:3 tuplet", R"([
            {"bar": 8, "type": "Tuplet", "position": 0, "left": 4, "right": 3, "unit": 256},
            {"bar": 8, "type": "Tuplet", "position": 0, "left": 3, "right": 2, "unit": 96},
            {"bar": 8, "type": "NoteRest", "position": 0, "duration": 64, "notes": [{"pitch": 36}]},
            {"bar": 8, "type": "NoteRest", "position": 64, "duration": 64, "notes": [{"pitch": 38}]},
            {"bar": 8, "type": "NoteRest", "position": 128, "duration": 64, "notes": [{"pitch": 40}]},
            {"bar": 8, "type": "NoteRest", "position": 192, "duration": 192, "notes": [{"pitch": 41}]},
            {"bar": 8, "type": "NoteRest", "position": 384, "duration": 192, "notes": [{"pitch": 43}]},
            {"bar": 8, "type": "NoteRest", "position": 576, "duration": 192, "notes": [{"pitch": 45}]}])" },
        { "a chord whose notes have their own noteheads", R"([
            {"bar": 8, "type": "NoteRest", "position": 0, "duration": 512, "notes": [{"pitch": 36, "noteStyle": 3}, {"pitch": 43, "hidden": true}]}])" },
        { "a tie into the next bar and a hidden rest in voice 2", R"([
            {"bar": 8, "type": "NoteRest", "position": 512, "duration": 512, "notes": [{"pitch": 33, "tied": true}]},
            {"bar": 8, "type": "NoteRest", "position": 0, "duration": 512, "voice": 2, "notes": [{"pitch": 29}]},
            {"bar": 8, "type": "NoteRest", "position": 512, "duration": 512, "voice": 2, "hidden": true, "notes": []}])" },
        { "a cross-staff beamed pair moved and velocities set", R"([
            {"bar": 8, "type": "NoteRest", "position": 0, "duration": 128, "crossStaff": 1, "beam": 2, "dx": 6, "notes": [{"pitch": 48, "originalVelocity": 90}]},
            {"bar": 8, "type": "NoteRest", "position": 128, "duration": 128, "crossStaff": 1, "beam": 3, "dy": -4, "notes": [{"pitch": 50, "colorRed": 40}]},
            {"bar": 8, "type": "BarRest", "position": 0, "duration": 1024, "voice": 2, "hidden": true, "notes": []}])" },
    };
    for (const auto& c : cases)
    {
        auto score = juce::JSON::parse (bassScore);
        for (const auto& o : ov::test::elementsOf (juce::JSON::parse (c.objects)))
            score["staves"][1]["objects"].getArray()->add (o);
        openScoreJson (juce::JSON::toString (score));
        const auto before = staves();
        const auto reply = call ("write", R"({"score": {"staffList": [{"staffNum": 2, "staffBarList": [
            {"barNumber": 8, "noteList": [{"position": 0, "duration": 256, "pitch": 40, "diatonicPitch": 0}]},
            {"barNumber": 9, "noteList": [{"position": 1024, "duration": 256, "pitch": 40, "diatonicPitch": 0}]}]}]}})");
        if ((bool) reply["restored"])
            EXPECT_EQ (staves(), before) << c.name << ": reported as put back";
        else
            EXPECT_GT (reply["lost"].size(), 0) << c.name;
    }
}

// The score that holds every object type with every member away from its default: a refused
// write puts each bar back as the saved form had it; a grace note, which no plug-in can write, is
// named and never put back as an ordinary note over the notes after it.
TEST_F (BrdHostPlugin, ARestoreBringsBackEveryMemberTheFixtureScoreHolds)
{
    const auto fixture = juce::File (OV_SOURCE_DIR).getChildFile ("tests/companion/scores/every-object.json").loadFileAsString();
    const auto note = [] (int bar, int position)
    {
        return R"({"barNumber": )" + juce::String (bar) + R"(, "noteList": [{"position": )" + juce::String (position)
               + R"(, "duration": 256, "pitch": 40, "diatonicPitch": 0}]})";
    };
    const auto write = [&] (const juce::String& violinBars)
    {
        return call ("write", R"({"score": {"staffList": [{"staffNum": 2, "staffBarList": [)" + note (1, 0) + ", " + note (2, 0)
                                  + R"(]}, {"staffNum": 1, "staffBarList": [)" + violinBars + "]}]}}");
    };

    openScoreJson (fixture);
    const auto before = staves();
    // Bar 3 is 1024 ticks long: the stand-in refuses a note at 1024, after the other bars were emptied.
    const auto reply = write (note (2, 0) + ", " + note (3, 1024));
    EXPECT_TRUE ((bool) reply["restored"]) << juce::JSON::toString (reply["lost"]);
    EXPECT_EQ (staves(), before);

    openScoreJson (fixture);
    const auto withGrace = write (note (1, 0) + ", " + note (3, 1024));
    EXPECT_FALSE ((bool) withGrace["restored"]);
    EXPECT_EQ (juce::JSON::toString (withGrace["lost"], true), R"(["the grace note at position 512 of bar 1"])");
}
