// Notes entered without a spelling are spelled by the key in force, as a notation program spells
// them, and a key change replaces the one standing at its place. The fixture score music.json is
// in E-flat major for bars 1-2 and in G major from bar 3.
#include "FixtureHost.h"
#include "JsonShape.h"
#include "MusicHost.h"

#include "hostsim/score/ScoreFile.h"
#include "hostsim/score/Spelling.h"

#include <gtest/gtest.h>

namespace
{
struct KeySpelling
{
    int midi, sharps;
    bool major;
    const char* name;
};

void PrintTo (const KeySpelling& k, std::ostream* os) { *os << k.midi << " in " << k.sharps << (k.major ? " major" : " minor"); }

/** Letter and accidentals of a spelled pitch. */
juce::String nameOf (hostsim::SpelledPitch p)
{
    const auto letter = juce::String::charToString ("CDEFGAB"[((p.diatonic % 7) + 7) % 7]);
    const int alteration = p.alteration();
    return letter + juce::String::repeatedString (alteration > 0 ? "#" : "b", std::abs (alteration));
}

class SpellingInKey : public testing::TestWithParam<KeySpelling>
{
};

TEST_P (SpellingInKey, AsTheKeySpellsItsNotesElseByItsSide)
{
    const auto& k = GetParam();
    const auto spelled = hostsim::Spelling::inKey (k.midi, k.sharps, k.major);
    EXPECT_EQ (spelled.midi, k.midi);
    EXPECT_EQ (nameOf (spelled), juce::String (k.name));
}

INSTANTIATE_TEST_SUITE_P (Table, SpellingInKey, testing::Values (
    KeySpelling { 63, -3, true, "Eb" }, KeySpelling { 68, -3, true, "Ab" }, KeySpelling { 70, -3, true, "Bb" },
    KeySpelling { 66, -3, true, "Gb" },  // out of a flat key: a flat
    KeySpelling { 70, 0, true, "A#" },   // out of C major: a sharp
    KeySpelling { 66, 1, true, "F#" }, KeySpelling { 65, 6, true, "E#" }, KeySpelling { 60, 7, true, "B#" },
    KeySpelling { 71, -7, true, "Cb" }, KeySpelling { 64, -7, true, "Fb" },
    KeySpelling { 61, -1, false, "C#" }, // D minor's raised seventh
    KeySpelling { 68, 0, false, "G#" },  // A minor's raised seventh
    KeySpelling { 71, -3, false, "B" },  // C minor's raised seventh is a natural
    KeySpelling { 0, -3, true, "C" }, KeySpelling { 127, -3, true, "G" }));

/** The music fixture with a snippet plug-in of its own and the key members trusted. */
struct KeyedScore
{
    static hostsim::HostConfig config()
    {
        auto c = ov::test::MusicHost::config();
        c.trustedMembers.addArray ({ "Bar.AddKeySignatureFromText", "Bar.AddKeySignature", "NoteRest.AddNote" });
        return c;
    }

    ov::test::FixtureHost h { config(), "music", "Music.plg", "music.json" };

    juce::String run (const juce::String& body)
    {
        const auto r = h.runSnippet (body);
        EXPECT_TRUE (r.ok()) << r.message;
        return r.value.toString();
    }

    /** The key signatures of a bar of a staff (0: the system staff), their sharps and places. */
    juce::String keysIn (int staff, int bar) const
    {
        const auto dump = h.host.dumpScore();
        const auto objects = staff == 0 ? dump["system"] : ov::test::elementAt (dump["staves"], staff - 1)["objects"];
        juce::StringArray keys;
        for (const auto& o : ov::test::elementsOf (objects))
            if ((int) o["bar"] == bar && o["type"].toString() == "KeySignature")
                keys.add (o["sharps"].toString() + "@" + o["position"].toString());
        return keys.joinIntoString (" ");
    }
};

TEST (EntrySpelling, NotesAddedWithoutSpellingFollowTheKeyInForce)
{
    KeyedScore s;
    ASSERT_EQ (s.h.loadError + s.h.scoreError, juce::String());
    // E-flat major in bar 2, G major in bar 3; a given diatonic pitch stands.
    EXPECT_EQ (s.run ("b = Sibelius.ActiveScore.NthStaff(2).NthBar(2);\n"
                      "n = b.AddNote(0, 56, 256); m = b.AddNote(256, 58, 256); k = b.AddNote(512, 58, 256, False, 1, 33);\n"
                      "return n.Name & ' ' & m.Name & ' ' & k.Name;"),
               "Ab Bb A#");
    EXPECT_EQ (s.run ("b = Sibelius.ActiveScore.NthStaff(2).NthBar(3);\n"
                      "n = b.AddNote(0, 54, 256); c = n.ParentNoteRest.AddNote(61);\n"
                      "return n.Name & ' ' & c.Name;"),
               "F# C#");
}

TEST (EntrySpelling, AScoreFileWithoutSpellingsReadsByItsKeys)
{
    // E-flat major, then two sharps from bar 2; the staff's own key of one flat from bar 2's half.
    hostsim::SimScore score;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (juce::JSON::parse (R"({ "format": "hostsim-score", "version": 1, "bars": [1024, 1024],
        "staves": [ { "fullName": "Oboe", "objects": [
            { "bar": 1, "type": "NoteRest", "position": 0, "duration": 512, "notes": [ { "pitch": 63 }, { "pitch": 68 } ] },
            { "bar": 2, "type": "NoteRest", "position": 0, "duration": 512, "notes": [ { "pitch": 66 } ] },
            { "bar": 2, "type": "KeySignature", "position": 512, "sharps": -1 },
            { "bar": 2, "type": "NoteRest", "position": 512, "duration": 512, "notes": [ { "pitch": 70 } ] } ] } ],
        "system": [ { "bar": 1, "type": "KeySignature", "sharps": -3 }, { "bar": 2, "type": "KeySignature", "sharps": 2 } ] })"),
                                           score, error)) << error;
    juce::StringArray names;
    const auto staffId = score.staffByNumber (1)->id;
    for (int bar = 1; bar <= 2; ++bar)
        for (const auto& o : *score.barObjects (staffId, bar))
            for (const auto& n : o.notes)
                names.add (nameOf ({ n.diatonicPitch, n.pitch }));
    EXPECT_EQ (names.joinIntoString (" "), "Eb Ab F# Bb");
}

TEST (EntrySpelling, TheDemoScoreIsSpelledInItsKeys)
{
    hostsim::SimScore demo;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (juce::JSON::parse (juce::File (OV_SOURCE_DIR "/hostsim/demo/demo-score.json")), demo, error)) << error;
    juce::StringArray cello;
    for (int bar : { 1, 9 })
        for (const auto& n : demo.barObjects (demo.staffByNumber (3)->id, bar)->front().notes)
            cello.add (nameOf ({ n.diatonicPitch, n.pitch }));
    EXPECT_EQ (cello.joinIntoString (" "), "Eb G");
}

TEST (KeyChange, ReplacesTheKeySignatureAtItsPlace)
{
    KeyedScore s;
    s.run ("b = Sibelius.ActiveScore.SystemStaff.NthBar(1);\n"
           "b.AddKeySignatureFromText(0, 'G', True, False); b.AddKeySignatureFromText(0, 'D', True, False);");
    EXPECT_EQ (s.keysIn (0, 1), "2@0");
    s.run ("b = Sibelius.ActiveScore.NthStaff(1).NthBar(2);\n"
           "b.AddKeySignature(0, 4, True, False, False, True); b.AddKeySignature(0, -2, True, False, False, True);");
    EXPECT_EQ (s.keysIn (1, 2), "-2@0 2@512"); // the fixture's own key at 512 stays
}
} // namespace
