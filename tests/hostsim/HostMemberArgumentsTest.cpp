// Host members take the argument counts and ranges the evidence gives them: strict mode refuses
// any other with the member's name; a lenient run goes on as the stand-in always has.
#include "FixtureHost.h"
#include "MusicHost.h"

#include <gtest/gtest.h>

namespace
{
// One plug-in body with two expected results: it is run once under strict mode and once under the
// default configuration.
struct ArgumentCase
{
    const char* body;    // runs with b = bar 1 of the oboe's staff
    const char* refusal; // what strict mode says
    const char* lenient; // what the run returns without strict mode
};

void PrintTo (const ArgumentCase& c, std::ostream* os) { *os << c.body; }

// Builds a new host for each run, so what a body adds to the score is gone before the next one
// starts.
hostsim::RunResult runOnFixture (const hostsim::HostConfig& config, const juce::String& body)
{
    ov::test::FixtureHost h (config, "music", "Music.plg", "music.json");
    // Joining the two errors lets one check show whichever of them is set.
    EXPECT_EQ (h.loadError + h.scoreError, juce::String());
    return h.runSnippet ("b = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\n" + body);
}

class HostMemberArguments : public testing::TestWithParam<ArgumentCase>
{
};

TEST_P (HostMemberArguments, StrictModeRefusesThemByNameAndALenientRunGoesOn)
{
    const auto& c = GetParam();
    auto strict = ov::test::MusicHost::config();
    // Trusted here so that the strict run gets as far as the range check on the sharps, whose
    // message the row expects.
    strict.trustedMembers.add ("Bar.AddKeySignature");
    const auto refused = runOnFixture (strict, c.body);
    EXPECT_EQ (refused.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (refused.message.contains (c.refusal)) << refused.message;

    const auto lenient = runOnFixture (hostsim::HostConfig {}, c.body);
    ASSERT_TRUE (lenient.ok()) << lenient.message;
    // Compared as text because the rows return numbers, strings and booleans. A juce boolean would
    // print as 1 or 0, so those rows join it to '' in the plug-in, which gives "true" or "false".
    EXPECT_EQ (lenient.value.toString(), juce::String (c.lenient));
}

// Lenient results differ by member: pitch 300 is held to 127, voice 9 to 4 and sharps 9 to 7, but
// a velocity of 200 is stored as given, and articulation 32 reads back as false.
INSTANTIATE_TEST_SUITE_P (Table, HostMemberArguments, testing::Values (
    ArgumentCase { "return b.AddNote(0, 300, 256).Pitch;", "Bar.AddNote: pitch 300 is outside 0 to 127 [argument-range]", "127" },
    ArgumentCase { "return b.AddLyric(0, 256, 'la', 7, 1, 1).SyllableType;", "Bar.AddLyric: syllable type 7 is outside 0 to 1", "1" },
    ArgumentCase { "return b.AddLyric(0, 256, 'la', 1, 1, 9).VoiceNumber;", "Bar.AddLyric: voice 9 is outside 1 to 4", "4" },
    ArgumentCase { "return b.AddLyric(0, 256, 'la', 1, 1, 1, 0, 'x').Text;",
                   "Bar.AddLyric takes 4 to 6 argument(s), got 8 [argument-count]", "la" },
    ArgumentCase { "return '' & IsObject(Sibelius.ActiveScore.NthStaff());", "Score.NthStaff takes 1 argument(s), got 0", "false" },
    ArgumentCase { "return Substring('abc');", "Substring takes 2 to 3 argument(s), got 1", "abc" },
    ArgumentCase { "return b.AddKeySignature(0, 9, True, False).Sharps;", "Bar.AddKeySignature: sharps 9 is outside -7 to 7", "7" },
    ArgumentCase { "n = b.AddNote(0, 60, 256); n.OriginalVelocity = 200; return n.OriginalVelocity;",
                   "Note.OriginalVelocity: velocity 200 is outside 0 to 127", "200" },
    ArgumentCase { "nr = b.AddNote(0, 60, 256).ParentNoteRest; nr.SetArticulation(32, True); return '' & nr.GetArticulation(32);",
                   "NoteRest.SetArticulation: articulation 32 is outside 0 to 31", "false" }));

// Uses values at the very edge of the ranges: pitch 127, velocity 0, syllable type 0 and voice 4.
// Substring counts from 0, so starting at 1 leaves "bc".
TEST (HostMemberArgumentsInRange, RunUnderStrictMode)
{
    const auto r = runOnFixture (ov::test::MusicHost::config(),
                                 "n = b.AddNote(0, 127, 256, False, 4); n.OriginalVelocity = 0;\n"
                                 "l = b.AddLyric(0, 256, 'la', 0, 1, 4); return n.Pitch & ' ' & l.SyllableType & ' ' & Substring('abc', 1);");
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), "127 0 bc");
}
} // namespace
