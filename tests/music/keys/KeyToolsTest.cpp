// The tools that move music by key, each run in the strict stand-in as its panel or command would
// run it, on the demo score or a small score of its own; every result read from the saved score.
#include "AssumedMemberLists.h"
#include "JsonShape.h"

#include "hostsim/score/ScoreFile.h"
#include "hostsim/session/HostSession.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using ov::test::AssumedMemberLists;

/** The test's own plug-in: what the user does in the score between the tools' presses. */
const char* const userScript = R"({
	Select "(firstBar, lastBar, top, bottom, startPos, endPos) {
Sibelius.ActiveScore.Selection.SelectPassage(firstBar, lastBar, top, bottom, startPos, endPos);
return True;
}"
	Transpose "(cmd) {
return OV_Nuvik.cmd_transpose(Sibelius.ActiveScore, cmd);
}"
	AddChord "(staff, bar, position, name) {
return IsObject(Sibelius.ActiveScore.NthStaff(staff).NthBar(bar).AddGuitarFrame(position, name));
}"
	AddNote "(staff, bar, position, pitch, duration, voice, diatonic) {
return IsObject(Sibelius.ActiveScore.NthStaff(staff).NthBar(bar).AddNote(position, pitch, duration, False, voice, diatonic));
}"
})";

class KeyTools : public ::testing::Test
{
protected:
    KeyTools() : host (AssumedMemberLists::strictConfigFor ({ "OV_Varnet", "OV_Nuvik", "OV_Tamsel" }))
    {
        for (const auto* plugin : { "KLE", "OV_Varnet", "OV_Nuvik", "OV_Tamsel" })
            loadErrors << host.loadPluginFile (juce::File (OV_SOURCE_DIR).getChildFile ("hostplugins").getChildFile (juce::String (plugin) + ".plg"));
        loadErrors << host.loadPluginText (AssumedMemberLists::testScript, userScript);
    }

    void SetUp() override { ASSERT_EQ (loadErrors, ""); }

    void open (const juce::var& json)
    {
        hostsim::SimScore score;
        juce::String error;
        ASSERT_TRUE (hostsim::ScoreFile::read (json, score, error)) << error;
        host.openScore (score);
    }

    void openDemo() { open (juce::JSON::parse (juce::File (OV_SOURCE_DIR "/hostsim/demo/demo-score.json"))); }

    juce::var call (const juce::String& plugin, const juce::String& method, const juce::Array<juce::var>& args)
    {
        const auto r = host.callMethod (plugin, method, juce::var (args));
        EXPECT_TRUE (r.ok()) << method << ": " << r.message;
        return r.value;
    }

    juce::var user (const juce::String& method, const juce::Array<juce::var>& args) { return call (AssumedMemberLists::testScript, method, args); }

    void select (int firstBar, int lastBar, int top, int bottom, int startPos = 0, int endPos = 1024)
    {
        user ("Select", { firstBar, lastBar, top, bottom, startPos, endPos });
    }

    /** A press on the key modulator's panel: Set Signature or Transpose, to a knob key. */
    void pressToKey (const char* subAction, const char* tonic, bool major = true)
    {
        call ("OV_Varnet", "Apply", { juce::JSON::parse (juce::String (R"({"subAction": ")") + subAction + R"(", "mode": "K", "destKeyName": ")"
                                                         + tonic + R"(", "destKeyType": ")" + (major ? "Major" : "Minor") + R"("})") });
    }

    /** The assistant's transpose command, as its reply's summary or error. */
    juce::String transpose (const juce::String& commandJson)
    {
        const auto reply = user ("Transpose", { juce::JSON::parse (commandJson) });
        return (bool) reply["success"] ? reply["summary"].toString() : "failed: " + reply["error"].toString();
    }

    /** The spelled notes of a staff's bars, by position, as "Eb4" (chords low to high). */
    juce::StringArray notes (int staff, int firstBar, int lastBar)
    {
        static const int naturals[7] { 0, 2, 4, 5, 7, 9, 11 };
        juce::StringArray names;
        for (const auto& o : ov::test::elementsOf (host.dumpScore()["staves"][staff - 1]["objects"]))
            if (o["type"].toString() == "NoteRest" && (int) o["bar"] >= firstBar && (int) o["bar"] <= lastBar)
                for (const auto& n : ov::test::elementsOf (o["notes"]))
                {
                    const int diatonic = n["diatonicPitch"];
                    const int step = diatonic % 7;
                    const int octave = diatonic / 7 - 1;
                    const int alteration = (int) n["pitch"] - (12 * (octave + 1) + naturals[step]);
                    names.add (juce::String::charToString ("CDEFGAB"[step])
                               + juce::String::repeatedString (alteration < 0 ? "b" : "#", std::abs (alteration)) + juce::String (octave));
                }
        return names;
    }

    juce::StringArray chords (int staff)
    {
        juce::StringArray names;
        for (const auto& o : ov::test::elementsOf (host.dumpScore()["staves"][staff - 1]["objects"]))
            if (o["type"].toString() == "GuitarFrame")
                names.add (o["bar"].toString() + ":" + o["position"].toString() + " " + o["name"].toString());
        names.sort (true);
        return names;
    }

    /** Every key signature, as "staff bar:position sharps major|minor" (staff 0: the system). */
    juce::StringArray keys()
    {
        const auto dump = host.dumpScore();
        juce::StringArray found;
        const auto add = [&found] (int staff, const juce::var& objects)
        {
            for (const auto& k : ov::test::elementsOf (objects))
                if (k["type"].toString() == "KeySignature")
                    found.add (juce::String (staff) + " " + k["bar"].toString() + ":" + juce::String ((int) k["position"]) + " " + k["sharps"].toString()
                               + ((bool) k["major"] ? " major" : " minor"));
        };
        add (0, dump["system"]);
        for (int staff = 0; staff < dump["staves"].size(); ++staff)
            add (staff + 1, dump["staves"][staff]["objects"]);
        return found;
    }

    juce::String messages()
    {
        juce::StringArray texts;
        for (const auto& m : host.messageBoxes())
            texts.add (m.text);
        return texts.joinIntoString ("\n");
    }

    /** Two staves of a key's scale as quarters in bars 1 and 2, chord symbols on the first staff,
        and a fifth bar in that key. */
    static juce::var keyScore (int sharps, bool major, const juce::String& scale, const juce::StringArray& chordNames)
    {
        juce::String objects;
        int position = 0, bar = 1;
        for (const auto& name : juce::StringArray::fromTokens (scale, " ", {}))
        {
            static const int naturals[7] { 0, 2, 4, 5, 7, 9, 11 };
            const int step = juce::String ("CDEFGAB").indexOf (name.substring (0, 1));
            const int alteration = name.substring (1, name.length() - 1).replace ("b", "-").length() * (name.contains ("b") ? -1 : 1);
            const int octave = name.getTrailingIntValue();
            objects << R"({"bar": )" << bar << R"(, "type": "NoteRest", "position": )" << position << R"(, "duration": 256, "notes": [{"pitch": )"
                    << (12 * (octave + 1) + naturals[step] + alteration) << R"(, "diatonicPitch": )" << (7 * (octave + 1) + step) << "}]},";
            position += 256;
            if (position == 1024)
            {
                position = 0;
                ++bar;
            }
        }
        juce::String frames;
        for (int i = 0; i < chordNames.size(); ++i)
            frames << R"(, {"bar": )" << (i + 1) << R"(, "type": "GuitarFrame", "position": 0, "name": ")" << chordNames[i] << R"("})";
        const auto staff = [&objects] (const juce::String& name, const juce::String& more)
        { return R"({"fullName": ")" + name + R"(", "shortName": "S", "instrument": 1, "clef": "clef.treble", "objects": [)" + objects.dropLastCharacters (1) + more + "]}"; };
        return juce::JSON::parse (R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Key.sib", "bars": [1024, 1024, 1024, 1024, 1024],
            "system": [{"bar": 1, "type": "KeySignature", "position": 0, "sharps": )" + juce::String (sharps) + R"(, "major": )" + (major ? "true" : "false") + R"(}],
            "staves": [)" + staff ("Piano", frames) + ", " + staff ("Organ", {}) + "]}");
    }

    hostsim::HostSession host;
    juce::String loadErrors;
};

juce::String transposeCommand (int degree, const char* type, const char* staves = R"("allStaves": false, "staffNums": [1, 2])")
{
    return juce::String ("{") + staves + R"(, "fromBar": 1, "toBar": 4, "degree": )" + juce::String (degree) + R"(, "intervalType": ")" + type
           + R"(", "transposeKeys": true})";
}
} // namespace

// The assistant's transpose into a key past seven accidentals writes its enharmonic, spells the
// notes and chord symbols in it, and says so.
TEST_F (KeyTools, TheAssistantsTransposePastSevenAccidentalsSpellsNotesChordsAndSignatureInTheEnharmonicKey)
{
    struct Row
    {
        int sharps;
        bool major;
        const char* scale;
        const char* chordNames;
        int degree;
        const char* type;
        const char* movedScale;
        const char* movedChords;
        const char* key;
    };
    const Row rows[] {
        { 7, true, "C#4 D#4 E#4 F#4 G#4 A#4 B#4 C#5", "C# C#7", 1, "Major", "Eb4 F4 G4 Ab4 Bb4 C5 D5 Eb5", "1:0 Eb|2:0 Eb7", "-3 major" },
        { 7, true, "C#4 D#4 E#4 F#4 G#4 A#4 B#4 C#5", "C# C#7", 2, "Major", "F4 G4 A4 Bb4 C5 D5 E5 F5", "1:0 F|2:0 F7", "-1 major" },
        { 7, false, "A#4 B#4 C#5 D#5 E#5 F#5 G##5 A#5", "A#m E#7", 1, "Major", "C5 D5 Eb5 F5 G5 Ab5 B5 C6", "1:0 Cm|2:0 G7", "-3 minor" },
    };
    for (const auto& row : rows)
    {
        open (keyScore (row.sharps, row.major, row.scale, juce::StringArray::fromTokens (row.chordNames, " ", {})));
        const auto summary = transpose (transposeCommand (row.degree, row.type));
        EXPECT_TRUE (summary.startsWith ("Transposed 2 staff/staves in bars 1-4.")) << summary;
        EXPECT_TRUE (summary.contains ("more than a key signature holds")) << summary;
        for (int staff : { 1, 2 })
            EXPECT_EQ (notes (staff, 1, 4).joinIntoString (" "), row.movedScale) << row.scale << " by " << row.degree;
        EXPECT_EQ (chords (1).joinIntoString ("|"), row.movedChords) << row.scale;
        const juce::String mode = row.major ? " major" : " minor";
        const auto found = keys();
        for (const auto& expected : { "0 1:0 7" + mode, "1 1:0 " + juce::String (row.key), "2 1:0 " + juce::String (row.key), "1 5:0 7" + mode, "2 5:0 7" + mode })
            EXPECT_TRUE (found.contains (expected)) << expected << " in " << found.joinIntoString ("|");
        EXPECT_EQ (found.size(), 5) << found.joinIntoString ("|");
    }
}

// Listed staves take the key signature the reply promises, the others keep theirs.
TEST_F (KeyTools, TheAssistantsTransposeOfListedStavesWritesTheirKeySignaturesAndPutsTheOldKeyBack)
{
    openDemo();
    const auto summary = transpose (transposeCommand (1, "Major"));
    EXPECT_EQ (summary, "Transposed 2 staff/staves in bars 1-4.");
    const auto found = keys();
    EXPECT_TRUE (found.contains ("1 1:0 -1 major")) << found.joinIntoString ("|");
    EXPECT_TRUE (found.contains ("2 1:0 -1 major")) << found.joinIntoString ("|");
    EXPECT_TRUE (found.contains ("1 5:0 -3 major")) << found.joinIntoString ("|");
    EXPECT_TRUE (found.contains ("2 5:0 -3 major")) << found.joinIntoString ("|");
    for (const auto& k : found)
        EXPECT_FALSE (k.startsWith ("3 ")) << k;
    EXPECT_EQ (notes (1, 1, 1).joinIntoString (" "), "G5 A5 Bb5 C6");
    EXPECT_EQ (notes (3, 1, 1).joinIntoString (" "), "Eb2");
}

// After a transposition without a signature the next press starts from the notes, however the
// panel was opened again.
TEST_F (KeyTools, TheKeyModulatorsNextPressStartsFromTheNotesNotTheSignature)
{
    for (bool reopen : { false, true })
    {
        openDemo();
        select (1, 4, 1, 3);
        pressToKey ("TransposeMusic", "G");
        ASSERT_EQ (notes (3, 1, 4).joinIntoString (" "), "G2 G2 G2 G2");
        if (reopen)
            call ("OV_Varnet", "Run", {});
        pressToKey ("TransposeMusic", "A");
        EXPECT_EQ (notes (1, 1, 1).joinIntoString (" "), "B5 C#6 D6 E6") << reopen;
        EXPECT_EQ (notes (3, 1, 4).joinIntoString (" "), "A2 A2 A2 A2") << reopen;
        EXPECT_EQ (chords (3).joinIntoString ("|").upToFirstOccurrenceOf ("|5:", false, false), "1:0 A|2:0 F#m7|3:0 Bm7|4:0 E7") << reopen;
    }
}

// What the user adds to the passage after a move is moved with it on the next press.
TEST_F (KeyTools, WhatTheUserAddsAfterAMoveMovesWithThePassage)
{
    openDemo();
    select (1, 4, 1, 3);
    pressToKey ("InsertSignature", "G");
    pressToKey ("TransposeMusic", "G");
    ASSERT_TRUE (user ("AddChord", { 3, 2, 512, "Em" }));
    ASSERT_TRUE (user ("AddNote", { 3, 2, 512, 47, 512, 2, 27 }));
    pressToKey ("InsertSignature", "A");
    pressToKey ("TransposeMusic", "A");
    EXPECT_TRUE (chords (3).contains ("2:512 F#m")) << chords (3).joinIntoString ("|");
    EXPECT_EQ (notes (3, 2, 2).joinIntoString (" "), "A2 C#3");
    EXPECT_EQ (notes (3, 1, 1).joinIntoString (" "), "A2");
    EXPECT_TRUE (keys().contains ("0 1:0 3 major")) << keys().joinIntoString ("|");
}

// A minor knob key for a major passage: its signature, with the notes and chord symbols in the
// major key of that signature, and the user told.
TEST_F (KeyTools, AMinorKeyForAMajorPassageSpellsTheNotesInTheMajorKeyOfItsSignature)
{
    openDemo();
    select (1, 4, 1, 3);
    pressToKey ("InsertSignature", "Db", false);
    pressToKey ("TransposeMusic", "Db", false);
    EXPECT_TRUE (keys().contains ("0 1:0 4 minor")) << keys().joinIntoString ("|");
    EXPECT_EQ (notes (1, 1, 1).joinIntoString (" "), "F#5 G#5 A5 B5");
    EXPECT_EQ (chords (3).joinIntoString ("|").upToFirstOccurrenceOf ("|5:", false, false), "1:0 E|2:0 C#m7|3:0 F#m7|4:0 B7");
    EXPECT_TRUE (messages().contains ("they are spelled in E major")) << messages();
}

// A passage that starts and ends inside bars takes its signature there, and the old key comes back
// where it ends.
TEST_F (KeyTools, APassageInsideBarsTakesItsSignatureAtItsOwnStartAndEnd)
{
    openDemo();
    select (2, 3, 1, 2, 512, 512);
    pressToKey ("InsertSignature", "G");
    pressToKey ("TransposeMusic", "G");
    const auto found = keys();
    for (const auto* expected : { "1 2:512 1 major", "2 2:512 1 major", "1 3:512 -3 major", "2 3:512 -3 major" })
        EXPECT_TRUE (found.contains (expected)) << expected << " in " << found.joinIntoString ("|");
    for (const auto& k : found)
        EXPECT_TRUE (k.startsWith ("0 ") || k.contains (":512 ")) << k;
    EXPECT_EQ (notes (1, 2, 3).joinIntoString (" "), "G5 Ab5 D6 E6 C6 D6 C6 D6");
}

// The flute tool takes only its own signature for tablature: the key modulator's E major on the
// flute is concert pitch.
TEST_F (KeyTools, TheFluteToolDoesNotTakeAnotherToolsSignatureForItsTablature)
{
    openDemo();
    select (1, 4, 1, 1);
    pressToKey ("InsertSignature", "E");
    pressToKey ("TransposeMusic", "E");
    const auto before = host.dumpScore();
    const auto keysBefore = keys();
    ASSERT_TRUE (keysBefore.contains ("1 1:0 4 major")) << keysBefore.joinIntoString ("|");
    call ("OV_Tamsel", "transpose", { juce::JSON::parse (R"({"intoNewPart": false, "newPartPlace": "Below", "transposeInterval": {"degree": 0, "type": 6},
        "fluteKey": "F#", "direction": "Concert", "playableNotesInfo": {"lowestPitch": 60, "highestPitch": 90, "uncomfortablePitches": []}})") });
    EXPECT_TRUE (messages().contains ("The selected passage is not in Nakai tablature: it is at concert pitch already.")) << messages();
    EXPECT_EQ (keys(), keysBefore);
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()["staves"][0]), juce::JSON::toString (before["staves"][0]));
}

namespace
{
/** A staff of quarters, four to a bar from bar 1, and key signatures of its own ("bar sharps"). */
juce::String staffJson (const juce::String& scale, const juce::StringArray& staffKeys)
{
    static const int naturals[7] { 0, 2, 4, 5, 7, 9, 11 };
    juce::StringArray objects;
    int index = 0;
    for (const auto& name : juce::StringArray::fromTokens (scale, " ", {}))
    {
        const int step = juce::String ("CDEFGAB").indexOf (name.substring (0, 1));
        const int alteration = name.substring (1, name.length() - 1).length() * (name.contains ("b") ? -1 : 1);
        const int octave = name.getTrailingIntValue();
        objects.add (R"({"bar": )" + juce::String (1 + index / 4) + R"(, "type": "NoteRest", "position": )" + juce::String (256 * (index % 4))
                     + R"(, "duration": 256, "notes": [{"pitch": )" + juce::String (12 * (octave + 1) + naturals[step] + alteration)
                     + R"(, "diatonicPitch": )" + juce::String (7 * (octave + 1) + step) + "}]}");
        ++index;
    }
    for (const auto& k : staffKeys)
        objects.add (R"({"bar": )" + k.upToFirstOccurrenceOf (" ", false, false) + R"(, "type": "KeySignature", "position": 0, "sharps": )"
                     + k.fromFirstOccurrenceOf (" ", false, false) + R"(, "major": true})");
    return R"({"fullName": "S", "shortName": "S", "instrument": 1, "clef": "clef.treble", "objects": [)" + objects.joinIntoString (", ") + "]}";
}

juce::var scoreJson (const juce::String& systemKeys, const juce::StringArray& staves)
{
    return juce::JSON::parse (R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Key.sib", "bars": [1024, 1024, 1024, 1024, 1024],
        "system": [)" + systemKeys + R"(], "staves": [)" + staves.joinIntoString (", ") + "]}");
}
} // namespace

// A key change inside the passage that folds to its enharmonic has its notes spelled in the key
// written, as the passage's own start does, by the assistant and by the key modulator.
TEST_F (KeyTools, AKeyChangeInsideThePassageThatFoldsHasItsNotesSpelledInTheKeyWritten)
{
    const auto scale = juce::String ("C4 D4 E4 F4 G4 A4 B4 C5 C#4 D#4 E#4 F#4 G#4 A#4 B#4 C#5");
    for (bool assistant : { true, false })
    {
        open (scoreJson (R"({"bar": 1, "type": "KeySignature", "position": 0, "sharps": 0, "major": true},
                            {"bar": 3, "type": "KeySignature", "position": 0, "sharps": 7, "major": true})",
                         { staffJson (scale, {}) }));
        juce::String told;
        if (assistant)
            told = transpose (transposeCommand (1, "Major", R"("allStaves": true)"));
        else
        {
            select (1, 4, 1, 1);
            for (const auto* subAction : { "InsertSignature", "TransposeMusic" })
                call ("OV_Varnet", "Apply", { juce::JSON::parse (juce::String (R"({"subAction": ")") + subAction + R"(", "mode": "I", "itvDegree": "1", "itvType": "5"})") });
            told = messages();
        }
        EXPECT_EQ (notes (1, 1, 2).joinIntoString (" "), "D4 E4 F#4 G4 A4 B4 C#5 D5") << assistant;
        EXPECT_EQ (notes (1, 3, 4).joinIntoString (" "), "Eb4 F4 G4 Ab4 Bb4 C5 D5 Eb5") << assistant;
        const auto found = keys();
        for (const auto* expected : { "0 1:0 2 major", "0 3:0 -3 major", "0 5:0 7 major" })
            EXPECT_TRUE (found.contains (expected)) << expected << " in " << found.joinIntoString ("|") << assistant;
        EXPECT_TRUE (told.contains ("D# major would need 9 sharps")) << told;
    }
}

// Listed staves in keys of their own (a transposing instrument's) each take their own new key.
TEST_F (KeyTools, TheAssistantsTransposeOfStavesInDifferentKeysWritesEachStaffsOwnNewKey)
{
    open (scoreJson (R"({"bar": 1, "type": "KeySignature", "position": 0, "sharps": 0, "major": true})",
                     { staffJson ("C4 D4 E4 F4 G4 A4 B4 C5", {}), staffJson ("D4 E4 F#4 G4 A4 B4 C#5 D5", { "1 2" }) }));
    transpose (transposeCommand (1, "Major"));
    EXPECT_EQ (notes (1, 1, 2).joinIntoString (" "), "D4 E4 F#4 G4 A4 B4 C#5 D5");
    EXPECT_EQ (notes (2, 1, 2).joinIntoString (" "), "E4 F#4 G#4 A4 B4 C#5 D#5 E5");
    const auto found = keys();
    for (const auto* expected : { "1 1:0 2 major", "2 1:0 4 major", "1 5:0 0 major", "2 5:0 2 major" })
        EXPECT_TRUE (found.contains (expected)) << expected << " in " << found.joinIntoString ("|");
}

// A transposition that moves nothing (a perfect unison, or bars with no notes) says so and is not
// reported as done.
TEST_F (KeyTools, TheAssistantsTransposeThatMovesNothingSaysSo)
{
    openDemo();
    const auto before = host.dumpScore();
    EXPECT_EQ (transpose (transposeCommand (0, "Perfect")), "failed: Nothing was transposed: bars 1-4 hold no note or chord symbol that the interval moves.");
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()), juce::JSON::toString (before));
}

namespace
{
/** The flute tool's "Transpose" press on the selected passage, in place, for a flute whose key
    the kit has turned into this interval (degree and host code). */
juce::var flutePress (const char* direction, int degree, const char* code)
{
    return juce::JSON::parse (juce::String (R"({"intoNewPart": false, "newPartPlace": "Below", "fluteKey": "X4", "direction": ")") + direction
                              + R"(", "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]},
        "transposeInterval": {"degree": )" + juce::String (degree) + R"(, "type": ")" + code + R"("}})");
}
} // namespace

// The flute tool moves its notes as the other tools do: past seven accidentals the notes are
// spelled in the enharmonic key (tablature then writes its sharps), and at concert pitch they
// are spelled in the key of the score's signature they go back under.
TEST_F (KeyTools, TheFluteToolSpellsItsNotesInOneKeyAndAtConcertPitchInTheKeyOfTheSignature)
{
    open (scoreJson (R"({"bar": 1, "type": "KeySignature", "position": 0, "sharps": 5, "major": true})",
                     { staffJson ("B4 C#5 D#5 E5 F#5 G#5 A#5 B5", {}) }));
    select (1, 2, 1, 1);
    // A B-flat flute: a diminished fourth down into tablature (F## major, folded to G major).
    call ("OV_Tamsel", "transpose", { flutePress ("NakaiTab", -3, "4") });
    EXPECT_EQ (notes (1, 1, 2).joinIntoString (" "), "G4 A4 B4 C5 D5 E5 F#5 G5");
    EXPECT_TRUE (keys().contains ("1 1:0 4 major")) << keys().joinIntoString ("|");
    // Back up a diminished fourth: Cb major, which sounds as the score's B major it stands under.
    call ("OV_Tamsel", "transpose", { flutePress ("Concert", 3, "4") });
    EXPECT_EQ (notes (1, 1, 2).joinIntoString (" "), "B4 C#5 D#5 E5 F#5 G#5 A#5 B5");
    EXPECT_EQ (keys().joinIntoString ("|"), "0 1:0 5 major");
    EXPECT_EQ (messages(), "");

    // Tablature in C major (an F# flute) taken to concert pitch for an E-flat flute: an augmented
    // second down reaches Bbb major, spelled as A major, and the user is told.
    open (scoreJson (R"({"bar": 1, "type": "KeySignature", "position": 0, "sharps": 3, "major": true})",
                     { staffJson ("C5 D5 E5 F5 G5 A5 B5 C6", {}) }));
    select (1, 2, 1, 1);
    call ("OV_Tamsel", "transpose", { flutePress ("NakaiTab", 0, "5") });
    const auto r = call ("OV_Tamsel", "transpose", { flutePress ("Concert", -1, "6") });
    EXPECT_TRUE (r.isVoid()) << "a fold is told, not refused: " << juce::JSON::toString (r);
    EXPECT_EQ (notes (1, 1, 2).joinIntoString (" "), "A4 B4 C#5 D5 E5 F#5 G#5 A5");
    EXPECT_EQ (messages(), "Bbb major would need 9 flats, more than a key signature holds: the notes are spelled in A major, which sounds the same.");
}

// Into tablature the flats a move leaves are written as sharps, on notes spelled in one key: C
// major for an E-flat flute (an augmented second up) is D# major, folded to Eb major.
TEST_F (KeyTools, TheFlutesTablatureOfAKeyPastSevenSharpsHasNoDoubleSharpsOrStraySpellings)
{
    open (scoreJson (R"({"bar": 1, "type": "KeySignature", "position": 0, "sharps": 0, "major": true})",
                     { staffJson ("C4 D4 E4 F4 G4 A4 B4 C5", {}) }));
    select (1, 2, 1, 1);
    call ("OV_Tamsel", "transpose", { flutePress ("NakaiTab", 1, "6") });
    EXPECT_EQ (notes (1, 1, 2).joinIntoString (" "), "D#4 F4 G4 G#4 A#4 C5 D5 D#5");
    EXPECT_TRUE (keys().contains ("1 1:0 4 major")) << keys().joinIntoString ("|");
    EXPECT_EQ (messages(), "") << "tablature stands under its own signature";
}

// Concert pitch to tablature and back, for flutes whose tablature writes the concert key's flats
// as sharps: the notes come back spelled in the key of the score's signature.
TEST_F (KeyTools, AFlutesTablatureTakenBackToConcertPitchIsSpelledInTheScoresFlatKey)
{
    struct Row
    {
        int sharps;
        const char* scale;
        int tabDegree;
        const char* tabCode;
        const char* tab;
    };
    const Row rows[] {
        // An F# flute (a unison): Db major is written C# major, without flats.
        { -5, "Db5 Eb5 F5 Gb5 Ab5 Bb5 C6 Db6", 0, "5", "C#5 D#5 F5 F#5 G#5 A#5 C6 C#6" },
        // An F# flute on F major: the Bb is written A#.
        { -1, "F4 G4 A4 Bb4 C5 D5 E5 F5", 0, "5", "F4 G4 A4 A#4 C5 D5 E5 F5" },
        // A note outside the key keeps its own spelling on the way back (B natural in F major).
        { -1, "F4 G4 A4 Bb4 B4 C5 E5 F5", 0, "5", "F4 G4 A4 A#4 B4 C5 E5 F5" },
        // A passage in a key of its own, written with accidentals under F major, keeps its spelling.
        { -1, "B4 C#5 D#5 E5 F#5 G#5 A#5 B5", 0, "5", "B4 C#5 D#5 E5 F#5 G#5 A#5 B5" },
        // A G flute (a minor second down) on Eb minor's relative, Gb major: F major, its Bb as A#.
        { -6, "Gb4 Ab4 Bb4 Cb5 Db5 Eb5 F5 Gb5", -1, "4", "F4 G4 A4 A#4 C5 D5 E5 F5" },
    };
    for (const auto& row : rows)
    {
        open (scoreJson (R"({"bar": 1, "type": "KeySignature", "position": 0, "sharps": )" + juce::String (row.sharps) + R"(, "major": true})",
                         { staffJson (row.scale, {}) }));
        select (1, 2, 1, 1);
        call ("OV_Tamsel", "transpose", { flutePress ("NakaiTab", row.tabDegree, row.tabCode) });
        EXPECT_EQ (notes (1, 1, 2).joinIntoString (" "), row.tab) << row.scale;
        call ("OV_Tamsel", "transpose", { flutePress ("Concert", -row.tabDegree, row.tabCode) });
        EXPECT_EQ (notes (1, 1, 2).joinIntoString (" "), juce::String (row.scale)) << "back to concert pitch";
        EXPECT_EQ (keys().joinIntoString ("|"), "0 1:0 " + juce::String (row.sharps) + " major");
    }

    // A key change inside the passage: each note goes back in the letters of the signature it
    // stands under.
    open (scoreJson (R"({"bar": 1, "type": "KeySignature", "position": 0, "sharps": -1, "major": true},
                        {"bar": 2, "type": "KeySignature", "position": 0, "sharps": -5, "major": true})",
                     { staffJson ("F4 G4 A4 Bb4 Db5 Eb5 Gb5 Ab5", {}) }));
    select (1, 2, 1, 1);
    call ("OV_Tamsel", "transpose", { flutePress ("NakaiTab", 0, "5") });
    EXPECT_EQ (notes (1, 1, 2).joinIntoString (" "), "F4 G4 A4 A#4 C#5 D#5 F#5 G#5");
    call ("OV_Tamsel", "transpose", { flutePress ("Concert", 0, "5") });
    EXPECT_EQ (notes (1, 1, 2).joinIntoString (" "), "F4 G4 A4 Bb4 Db5 Eb5 Gb5 Ab5");
    EXPECT_EQ (keys().joinIntoString ("|"), "0 1:0 -1 major|0 2:0 -5 major");
}

namespace
{
/** A key's major scale upward from octave 4, as "Db4 Eb4 ... Db5". */
juce::StringArray majorScale (int sharps)
{
    static const int offsets[7] { 0, 2, 4, -1, 1, 3, 5 };
    juce::StringArray scale;
    int octave = 4, lastLetter = -1;
    for (int i = 0; i < 8; ++i)
    {
        const int fifths = sharps + offsets[i % 7];
        const int letter = ((4 * fifths) % 7 + 7) % 7;
        const int alteration = (int) std::floor ((fifths + 1) / 7.0);
        octave += letter < lastLetter ? 1 : 0;
        lastLetter = letter;
        scale.add (juce::String::charToString ("CDEFGAB"[letter]) + juce::String::repeatedString (alteration < 0 ? "b" : "#", std::abs (alteration))
                   + juce::String (octave));
    }
    return scale;
}
} // namespace

// Every major key signature, through the tablature of every flute the panel offers and back: the
// tablature holds no flats, the notes come back as they were, and a fold told names the key they
// are in.
TEST_F (KeyTools, EveryMajorKeyGoesThroughEveryFlutesTablatureAndBackUnchanged)
{
    struct Flute
    {
        const char* name;
        int degree;
        const char* code;
        const char* backCode;
    };
    const Flute flutes[] { { "F#", 0, "5", "5" }, { "G", -1, "4", "4" }, { "A", -2, "4", "4" }, { "E", 1, "5", "5" },
                           { "D", 2, "5", "5" },  { "C", 3, "6", "6" },  { "Bb", -3, "4", "4" }, { "Eb", 1, "6", "6" },
                           { "F", 0, "6", "4" },  { "B", -3, "5", "5" }, { "C#", 3, "5", "5" } };
    for (int sharps = -7; sharps <= 7; ++sharps)
    {
        const auto scale = majorScale (sharps).joinIntoString (" ");
        for (const auto& flute : flutes)
        {
            const auto where = scale + ", " + flute.name + " flute";
            open (scoreJson (R"({"bar": 1, "type": "KeySignature", "position": 0, "sharps": )" + juce::String (sharps) + R"(, "major": true})",
                             { staffJson (scale, {}) }));
            select (1, 2, 1, 1);
            call ("OV_Tamsel", "transpose", { flutePress ("NakaiTab", flute.degree, flute.code) });
            const auto tab = notes (1, 1, 2).joinIntoString (" ");
            EXPECT_FALSE (tab.contains ("b")) << where << ": " << tab;
            const auto told = host.messageBoxes().size();
            call ("OV_Tamsel", "transpose", { flutePress ("Concert", -flute.degree, flute.backCode) });
            EXPECT_EQ (notes (1, 1, 2).joinIntoString (" "), scale) << where << ", tablature " << tab;
            EXPECT_EQ (keys().joinIntoString ("|"), "0 1:0 " + juce::String (sharps) + " major") << where;
            for (auto m = told; m < host.messageBoxes().size(); ++m)
                EXPECT_TRUE (host.messageBoxes()[m].text.contains ("spelled in " + scale.upToFirstOccurrenceOf (" ", false, false).dropLastCharacters (1) + " major"))
                    << where << ": " << host.messageBoxes()[m].text;
        }
    }
}
