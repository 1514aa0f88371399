/*
 * Splits a clip by dividing its ticks and its samples in the same ratio, so both parts keep the
 * samples per tick of the whole, up to rounding. The checks come first, so a refused split changes
 * neither the clip nor the track.
 */
#include "products/lmv/audio/lanes/AudioClipSplit.h"

#include "products/lmv/audio/lanes/AudioClipGroupTrim.h"
#include "products/lmv/model/MediaRegistry.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>
#include <cmath>

namespace lmv
{
juce::int64 mediaLengthOf (const juce::ValueTree& clip, const MediaRegistry& registry)
{
    const auto item = registry.findItem (clip[sid::mediaId].toString().trim());
    return item ? (juce::int64) item->getTree().getProperty (sid::lengthInSamples, 0) : 0;
}

bool canSplitAudioClipAt (const juce::ValueTree& clip, int tick)
{
    const int start = clip.getProperty (sid::startTicks, 0);
    const int length = clip.getProperty (sid::lengthTicks, 0);
    constexpr auto shortest = AudioClipGroupTrim::minLengthTicks;
    // The sums are 64-bit so that large ticks can't overflow. A clip at 0 with 32 ticks can be cut
    // at 16 alone; a shorter one not at all.
    return (juce::int64) start + shortest <= tick && (juce::int64) tick <= (juce::int64) start + length - shortest;
}

std::optional<juce::ValueTree> splitAudioClip (juce::ValueTree track, juce::ValueTree clip, int tick,
                                               const MediaRegistry& registry)
{
    if (! canSplitAudioClipAt (clip, tick))
        return std::nullopt;
    const int start = clip.getProperty (sid::startTicks, 0);
    const int length = clip.getProperty (sid::lengthTicks, 0);
    const auto offset = std::max ((juce::int64) clip.getProperty (sid::sourceOffsetSamples, 0), (juce::int64) 0);
    const auto stored = (juce::int64) clip.getProperty (sid::sourceLengthSamples, 0);
    const auto source = stored > 0 ? stored : mediaLengthOf (clip, registry) - offset;
    if (source <= 0)
        return std::nullopt;
    // For 960 ticks over 48000 samples, a cut 240 ticks in gives 12000 to the left; the right part
    // takes the remaining 36000, so no sample is lost to rounding.
    const auto left = std::llround ((double) (tick - start) * ((double) source / length));

    auto right = clip.createCopy();
    right.setProperty (sid::startTicks, tick, nullptr);
    right.setProperty (sid::lengthTicks, start + length - tick, nullptr);
    right.setProperty (sid::sourceOffsetSamples, offset + left, nullptr);
    right.setProperty (sid::sourceLengthSamples, source - left, nullptr);
    clip.setProperty (sid::lengthTicks, tick - start, nullptr);
    // Written even if no length was stored, as the left part would otherwise reach to the medium's
    // end again.
    clip.setProperty (sid::sourceLengthSamples, (juce::int64) left, nullptr);
    Track (track).appendClip (right);
    return right;
}
} // namespace lmv
