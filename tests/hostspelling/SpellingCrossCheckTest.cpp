// The host stand-in spells transpositions with its own copy of the rules; the kit computes the
// same with Pitch and Interval. A fault on either side shows up here as a disagreement.

#include "hostsim/score/Spelling.h"
#include "products/music/Interval.h"
#include "products/music/Pitch.h"

#include <gtest/gtest.h>

namespace
{
/** The kit's interval for the host's (degree, type code). */
Interval kitInterval (int degree, int code)
{
    Interval interval (Interval::numberFromSteps (degree));
    const bool perfect = Interval::isPerfectClass (interval.getNumber());
    interval.setQuality (code == 4 ? (perfect ? Interval::Dim : Interval::Min) : code == 5 ? Interval::Per : Interval::Aug);
    return interval;
}

class SpellingCrossCheck : public testing::TestWithParam<bool>
{
};

TEST_P (SpellingCrossCheck, StandInAndKitSpellEveryTranspositionAlike)
{
    const bool keepDouble = GetParam();
    const int maxAlteration = keepDouble ? 2 : 1;
    int compared = 0, respelled = 0;
    for (int step = 0; step < 7; ++step) // the kit's steps: A 0 ... G 6
        for (int alteration = -2; alteration <= 2; ++alteration)
            for (int degree = -7; degree <= 7; ++degree)
                for (int code = 4; code <= 6; ++code)
                {
                    const Pitch from (step, 4, alteration);
                    const auto kit = from.transposed (kitInterval (degree, code));
                    const auto host = hostsim::Spelling::transposed ({ from.getDiatonicNumber(), from.getMidiNumber() }, degree,
                                                                     code, maxAlteration);
                    const auto label = from.toString() + " by " + juce::String (degree) + "/" + juce::String (code) + " -> "
                                     + kit.toString();
                    ASSERT_TRUE (host.has_value()) << label;
                    ASSERT_EQ (host->midi, kit.getMidiNumber()) << label;
                    if (std::abs (kit.getAlteration()) <= maxAlteration)
                    {
                        EXPECT_EQ (host->diatonic, kit.getDiatonicNumber()) << label;
                        ++compared;
                        continue;
                    }
                    // Beyond what the host writes: the same pitch on the neighbouring letter in the
                    // accidental's direction (F## -> G, Fbbb -> D).
                    const int moved = host->diatonic - kit.getDiatonicNumber();
                    EXPECT_TRUE (moved != 0 && std::abs (moved) <= 2 && (moved > 0) == (kit.getAlteration() > 0)) << label;
                    EXPECT_LE (std::abs (host->alteration()), maxAlteration) << label;
                    ++respelled;
                }
    EXPECT_EQ (compared + respelled, 7 * 5 * 15 * 3);
    EXPECT_GT (respelled, 0);
}

INSTANTIATE_TEST_SUITE_P (KeepDouble, SpellingCrossCheck, testing::Bool(),
                          [] (const auto& info) { return info.param ? "DoubleAccidentalsKept" : "DoubleAccidentalsRespelled"; });

TEST (SpellingSemitones, OfEveryDegreeAndCodeMatchTheKitsInterval)
{
    for (int degree = -15; degree <= 15; ++degree)
        for (int code = 4; code <= 6; ++code)
            EXPECT_EQ (hostsim::Spelling::semitones (degree, code), std::optional<long long> (kitInterval (degree, code).getSemitones()))
                << degree << "/" << code;
}
} // namespace
