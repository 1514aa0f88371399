#pragma once

#include <juce_core/juce_core.h>

namespace lmv
{
/** Decoding is bounded by the bytes of 32-bit samples it would produce, because a media header is
    outside input: a crafted length must not allocate, convert or scan hundreds of GiB. 2 GiB holds
    more than 90 minutes of 48 kHz stereo. */
inline constexpr juce::int64 maxDecodedBytes = juce::int64 (2) << 30;

/** True when length frames of the given channel count fit the cap. */
inline bool fitsDecodeCap (juce::int64 lengthInFrames, int numChannels, juce::int64 capBytes)
{
    if (lengthInFrames <= 0 || numChannels <= 0)
        return false;
    return lengthInFrames <= capBytes / ((juce::int64) numChannels * (juce::int64) sizeof (float));
}
} // namespace lmv
