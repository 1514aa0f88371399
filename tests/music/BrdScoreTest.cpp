#include "products/brd/BrdIds.h"
#include "products/brd/BrdScore.h"

#include <gtest/gtest.h>

namespace
{
using namespace brd;

/** Bars given as (number, length) in list order. */
BrdScore scoreOf (std::initializer_list<std::pair<int, int>> bars)
{
    juce::ValueTree score (ids::SCORE), list (ids::BAR_LIST);
    for (const auto& [number, length] : bars)
        list.appendChild (juce::ValueTree (ids::BAR, { { ids::barNumber, number }, { ids::length, length } }), nullptr);
    score.appendChild (list, nullptr);
    return BrdScore (score);
}

TEST (BrdScore, PositionsCarryAcrossBarsAndTheLastBarAbsorbsOverflow)
{
    const auto s = scoreOf ({ { 1, 1024 }, { 2, 384 }, { 3, 768 } });
    EXPECT_EQ (s.lastBarNumber(), 3);
    EXPECT_EQ (s.globalTicks ({ 3, 10 }), 1418);
    EXPECT_EQ (s.globalTicks ({ 9, 10 }), 2186); // an unknown bar counts every bar before it
    EXPECT_EQ (s.ticksBetween ({ 3, 0 }, { 1, 512 }), 896);

    struct Case
    {
        int bar, ticks;
        BarPosition expected;
    };
    for (const auto& c : std::initializer_list<Case> {
             { 1, 0, { 1, 0 } }, { 1, 1023, { 1, 1023 } }, { 1, 1024, { 2, 0 } }, { 1, 1408, { 3, 0 } },
             { 2, 512, { 3, 128 } }, { 3, 768, { 3, 768 } }, { 1, 5000, { 3, 3592 } }, { 4, 0, { 3, 768 } } })
        EXPECT_EQ (s.normalizePosition (c.bar, c.ticks), c.expected) << c.bar << " " << c.ticks;

    EXPECT_TRUE (s.findBar (2).isValid());
    EXPECT_FALSE (s.findBar (4).isValid());
}

TEST (BrdScore, OddBarListsFollowTheListOrder)
{
    // Numbers out of order: normalising counts the bars numbered lower; the walk follows the list
    // and stops at the highest number.
    const auto shuffled = scoreOf ({ { 2, 100 }, { 3, 100 }, { 1, 100 } });
    EXPECT_EQ (shuffled.normalizePosition (2, 50), (BarPosition { 3, 50 })); // 150 global, past bar 2
    EXPECT_EQ (shuffled.positionFromGlobalTicks (150), (BarPosition { 3, 50 }));
    EXPECT_EQ (shuffled.positionFromGlobalTicks (250), (BarPosition { 3, 150 }));

    // A negative length, which only a broken reply carries, keeps the plain walk.
    const auto negative = scoreOf ({ { 1, 100 }, { 2, -50 }, { 3, 100 } });
    EXPECT_EQ (negative.positionFromGlobalTicks (120), (BarPosition { 3, 70 }));
    EXPECT_EQ (negative.positionFromGlobalTicks (60), (BarPosition { 1, 60 }));

    EXPECT_EQ (scoreOf ({}).positionFromGlobalTicks (77), (BarPosition { 1, 77 }));
    EXPECT_EQ (BrdScore (juce::ValueTree (ids::SCORE)).positionFromGlobalTicks (77), (BarPosition { 1, 0 }));
    EXPECT_EQ (BrdScore (juce::ValueTree (ids::SCORE)).lastBarNumber(), 0);
}
} // namespace
