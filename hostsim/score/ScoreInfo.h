#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** The score's information fields besides title and other information, and the name of the part
    when the score is a part. */
struct ScoreInfo
{
    juce::String subtitle, composer, arranger, dedication, lyricist, partName;

    bool operator== (const ScoreInfo&) const = default;
};
} // namespace hostsim
