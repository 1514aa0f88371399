/*
 * Calls methods of the Chunks plug-in on a simulated host, then compares the text they return and
 * the state the host is left in. Every test builds its own ScoreModelHost, so the playback line
 * and the record of plays start afresh, while the steps inside one test build on each other.
 * Playback is moved on by advancePlayback in milliseconds instead of waiting in real time.
 */
#include "ScoreModelHost.h"

#include <gtest/gtest.h>

namespace
{
juce::String call (ov::test::ScoreModelHost& h, const char* method)
{
    auto r = h.host.callMethod ("Chunks", method, {});
    EXPECT_TRUE (r.ok()) << method << ": " << r.message;
    return r.value.toString();
}

TEST (Playback, HitPointsKeepTheirTimeAndFollowTheTempo)
{
    ov::test::ScoreModelHost h;
    ASSERT_TRUE (h.loadError.isEmpty() && h.scoreError.isEmpty());
    EXPECT_EQ (call (h, "HitPoints"), "2 BA 2.0 1.512 | ABee 2.512 | 1.512 2000 | 1falseBee 3000");
}

TEST (Playback, PlayPlaysTheSelectedStavesFromTheLineAndStopLeavesTheLine)
{
    ov::test::ScoreModelHost h;
    EXPECT_EQ (call (h, "PlaySecondStaff"), "1"); // true as JSON
    h.host.advancePlayback (1000); // two quarters at q=120
    EXPECT_EQ (h.host.playbackLine(), std::pair (2, 0));
    EXPECT_EQ (call (h, "StopAndRead"), "2.0 false");
    h.host.advancePlayback (1000); // stopped: the line stays
    EXPECT_EQ (h.host.playbackLine(), std::pair (2, 0));

    EXPECT_EQ (call (h, "PlayAll"), "1");
    h.host.advancePlayback (1.0e6); // far past the end
    EXPECT_FALSE (h.host.isPlaying());
    EXPECT_EQ (h.host.playbackLine(), std::pair (3, 768));
    // Both starts are on record in order: PlaySecondStaff gave staff 2 alone, PlayAll staves 1 and
    // 2. Neither stopping nor running past the end removes an entry.
    EXPECT_EQ (h.host.plays(), (std::vector<std::vector<int>> { { 2 }, { 1, 2 } }));

    EXPECT_TRUE (h.host.runCommand ("playback_line_to_start"));
    EXPECT_EQ (h.host.playbackLine(), std::pair (1, 0));
}

TEST (Playback, SoloMuteAndSoundSetBelongToTheStaff)
{
    ov::test::ScoreModelHost h;
    EXPECT_EQ (call (h, "SoundAndSolo"), "true1 NotePerformer true 120");
    EXPECT_TRUE (h.host.dumpScore()["staves"][0]["solo"]);
    EXPECT_EQ (static_cast<int> (h.host.dumpScore()["staves"][0]["muteMode"]), 1);
}
} // namespace
