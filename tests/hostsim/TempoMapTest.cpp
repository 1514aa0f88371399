/*
 * Checks that a tempo map built from score marks turns ticks into milliseconds and back. Each
 * table row supplies system objects as JSON text, which scoreWith wraps into a six-bar score; one
 * shared test body builds a map from it and compares bar starts, their inverse and one tempo
 * reading. Metronome texts are tested separately, with no score.
 */
#include "hostsim/score/ScoreFile.h"
#include "hostsim/score/TempoMap.h"

#include <gtest/gtest.h>

namespace
{
/** Six 4/4 bars with these system objects (JSON array text). */
hostsim::SimScore scoreWith (const char* systemObjects)
{
    auto json = juce::JSON::parse (juce::String (R"({"bars": [1024, 1024, 1024, 1024, 1024, 1024], "system": )") + systemObjects + "}");
    hostsim::SimScore score;
    juce::String error;
    // A failed read is reported with its reason but does not stop the test, so the score is
    // returned either way.
    EXPECT_TRUE (hostsim::ScoreFile::read (json, score, error)) << error;
    return score;
}

struct TempoCase
{
    const char* name;
    const char* system;
    std::vector<double> barStartsMs; // bars 1 .. 6
    double tempoAtBar3;
};

class TempoMapTable : public testing::TestWithParam<TempoCase>
{
};

TEST_P (TempoMapTable, GivesTimesAtBarStartsAndTheirInverse)
{
    auto score = scoreWith (GetParam().system);
    hostsim::TempoMap map (score);
    for (int bar = 1; bar <= 6; ++bar)
    {
        const auto ticks = score.barStartTicks (bar);
        EXPECT_NEAR (map.timeMsAt (ticks), GetParam().barStartsMs[static_cast<size_t> (bar - 1)], 0.01) << "bar " << bar;
        // Ticks are whole numbers and times are not, so the way back may be off by one tick.
        EXPECT_NEAR (static_cast<double> (map.ticksAt (map.timeMsAt (ticks))), static_cast<double> (ticks), 1.0) << "bar " << bar;
    }
    EXPECT_NEAR (map.tempoAt (score.barStartTicks (3)), GetParam().tempoAtBar3, 1e-6);
}

// A bar of 1024 ticks holds four quarters: 4000 ms at 60, 2000 ms at 120. The ritardando falls
// evenly over its 2048 ticks (8 quarters), hence 90 at bar 3. Its first bar lasts 8 s * ln(120/90)
// = 2301.46 ms and both bars 8 s * ln 2 = 5545.18 ms, which gives 4301.46 and 7545.18 after the
// first 2000.
INSTANTIATE_TEST_SUITE_P (Table, TempoMapTable, testing::Values (
    TempoCase { "noMarkIsSixtyBpm", "[]", { 0, 4000, 8000, 12000, 16000, 20000 }, 60 },
    TempoCase { "ritardandoFrom120To60OverTwoBars",
                R"([{"bar": 1, "type": "SystemTextItem", "styleId": "text.system.tempo", "text": "q=120"},
                    {"bar": 2, "type": "RitardLine", "duration": 2048, "styleId": "line.system.tempo.rit"},
                    {"bar": 4, "type": "SystemTextItem", "styleId": "text.system.tempo", "text": "\\B\\a tempo q = 60"}])",
                { 0, 2000, 4301.456579614247, 7545.177444479562, 11545.177444479563, 15545.177444479563 }, 90 },
    TempoCase { "hiddenMarksCountMutedOnesDoNot",
                R"([{"bar": 2, "type": "SystemTextItem", "styleId": "text.system.tempo", "text": "~|q=120", "hidden": true},
                    {"bar": 3, "type": "SystemTextItem", "styleId": "text.system.tempo", "text": "q=30", "mutedPasses": [1]},
                    {"bar": 4, "type": "SystemTextItem", "styleId": "text.staff.expression", "text": "q=240"}])",
                { 0, 4000, 6000, 8000, 10000, 12000 }, 120 },
    TempoCase { "ritardandoWithoutAFollowingMarkKeepsTheTempo",
                R"([{"bar": 1, "type": "SystemTextItem", "styleId": "text.system.tempo", "text": "q=120"},
                    {"bar": 2, "type": "RitardLine", "duration": 1024, "styleId": "line.system.tempo.rit"}])",
                { 0, 2000, 4000, 6000, 8000, 10000 }, 120 }),
    [] (const auto& info) { return std::string (info.param.name); });

// Blanks after q or the equals sign and fractions are accepted; without a number after the sign
// the result is empty, not zero.
TEST (TempoMap, MetronomeTextsAreRead)
{
    EXPECT_EQ (hostsim::TempoMap::metronomeOf ("Allegro q=132"), std::optional<double> (132));
    EXPECT_EQ (hostsim::TempoMap::metronomeOf ("~|q= 72.5"), std::optional<double> (72.5));
    EXPECT_EQ (hostsim::TempoMap::metronomeOf ("Grave, q = 40"), std::optional<double> (40));
    EXPECT_FALSE (hostsim::TempoMap::metronomeOf ("q=fast"));
    EXPECT_FALSE (hostsim::TempoMap::metronomeOf ("Allegro"));
}
} // namespace
