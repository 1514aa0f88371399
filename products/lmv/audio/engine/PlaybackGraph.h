#pragma once

#include "products/lmv/audio/media/PcmSource.h"

#include <vector>

namespace lmv
{
/** Everything one render pass needs: the playable clips in track and child order and the decoded
    sources they read. Never changed once published. */
struct PlaybackGraph
{
    struct Clip
    {
        juce::int32 startTicks = 0;
        juce::int32 lengthTicks = 0;
        juce::int64 sourceOffsetSamples = 0;
        juce::int64 sourceLengthSamples = 0;
        float gain = 1.0f;
        juce::int32 sourceIndex = 0;
    };

    std::vector<Clip> clips;
    std::vector<std::shared_ptr<const PcmSource>> sources;
};
} // namespace lmv
