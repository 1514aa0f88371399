// Notes the host refuses: a note from the staff's start that would run past the staff's end, and a
// note past what one chord holds. A refusal answers null and writes nothing, so a plug-in that reads
// the answer loses nothing. The fixture score music.json has three 4/4 bars.
#include "FixtureHost.h"
#include "MusicHost.h"

#include <gtest/gtest.h>

namespace
{
/** A chord of 32 notes (C2 upward, semitones) at the start of bar 1 of the bassoon; returns it. */
const char* const fullChord = "nr = Sibelius.ActiveScore.NthStaff(2).NthBar(1).AddNote(0, 36, 256, False, 3).ParentNoteRest;\n"
                              "for p = 37 to 68 { nr.AddNote(p); }\n";
} // namespace

TEST (NoteRefusals, ARefusedNoteAnswersNullAndWritesNothing)
{
    const struct
    {
        const char* body;
        bool added;
    } cases[] = {
        // Staff.AddNote: 3072 ticks of staff; the position counts from its start.
        { "return IsObject(Sibelius.ActiveScore.NthStaff(2).AddNote(2560, 48, 1024, False, 3));", false },
        { "return IsObject(Sibelius.ActiveScore.NthStaff(2).AddNote(3072, 48, 256, False, 3));", false },
        // One that fits crosses the barline, tied.
        { "return IsObject(Sibelius.ActiveScore.NthStaff(2).AddNote(768, 48, 512, False, 3));", true },
    };
    for (auto& c : cases)
    {
        ov::test::FixtureHost h { ov::test::MusicHost::config(), "music", "Music.plg", "music.json" };
        ASSERT_EQ (h.loadError + h.scoreError, juce::String());
        const auto before = juce::JSON::toString (h.host.dumpScore());
        const auto r = h.runSnippet (c.body);
        ASSERT_TRUE (r.ok()) << r.message;
        EXPECT_EQ ((bool) r.value, c.added) << c.body;
        if (! c.added)
        {
            EXPECT_EQ (juce::JSON::toString (h.host.dumpScore()), before) << c.body;
        }
    }

    ov::test::FixtureHost h { ov::test::MusicHost::config(), "music", "Music.plg", "music.json" };
    const auto full = h.runSnippet (juce::String (fullChord) + "return nr.NoteCount;");
    ASSERT_TRUE (full.ok()) << full.message;
    ASSERT_EQ (full.value.toString(), "32");
    const auto before = juce::JSON::toString (h.host.dumpScore());
    // A chord holds 32 notes, whether one is added to the note-rest or through its bar.
    for (auto* body : { "for each NoteRest nr in Sibelius.ActiveScore.NthStaff(2).NthBar(1) { if (nr.NoteCount = 32) { "
                        "return IsObject(nr.AddNote(70)); } } return 'no full chord';",
                        "return IsObject(Sibelius.ActiveScore.NthStaff(2).NthBar(1).AddNote(0, 70, 512, False, 3));" })
    {
        const auto r = h.runSnippet (body);
        ASSERT_TRUE (r.ok()) << r.message;
        EXPECT_FALSE ((bool) r.value) << body << ": " << r.value.toString();
        EXPECT_EQ (juce::JSON::toString (h.host.dumpScore()), before) << body << ": the chord and its duration stay";
    }
}
