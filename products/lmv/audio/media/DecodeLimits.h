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

/** More channels than any medium the kit plays; a header claiming thousands would otherwise size
    every decoding buffer by it. */
inline constexpr int maxDecodedChannels = 32;

/** Why a medium of that shape is not decoded, for the user; empty when it is decoded. */
inline juce::String decodeRefusal (juce::int64 lengthInFrames, int numChannels, juce::int64 capBytes)
{
    if (numChannels > maxDecodedChannels)
        return "more than " + juce::String (maxDecodedChannels) + " channels";
    if (lengthInFrames <= 0 || numChannels <= 0)
        return "no audio in it";
    if (! fitsDecodeCap (lengthInFrames, numChannels, capBytes))
        return "over " + juce::File::descriptionOfSizeInBytes (capBytes) + " once decoded";
    return {};
}
} // namespace lmv
