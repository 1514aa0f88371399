#pragma once

#include "hostsim/score/ScoreFile.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** A score file the stand-in must refuse, and the start of the error it must give. */
struct BadScore
{
    const char* json;
    const char* error;
};

inline void PrintTo (const BadScore& c, std::ostream* os) { *os << c.json; }

/** Reading fails with the error, and the score read into stays as it was. */
inline void expectScoreFileRefused (const BadScore& bad)
{
    hostsim::SimScore score ("/keep.sib");
    juce::String error;
    EXPECT_FALSE (hostsim::ScoreFile::read (juce::JSON::parse (bad.json), score, error)) << bad.json;
    EXPECT_TRUE (error.startsWith (bad.error)) << error;
    EXPECT_EQ (score.fileName, "/keep.sib");
}
} // namespace ov::test
