#pragma once

#include "products/lmv/audio/media/DecodeLimits.h"
#include "products/lmv/audio/media/PcmSource.h"

namespace lmv
{
using StopTest = std::function<bool()>;

/** "<mediaId>-<size>-<modificationTime>.wav", the numbers in decimal. */
juce::String pcmCacheFileName (const juce::String& mediaId, juce::int64 fileSize, juce::int64 modificationTime);

/** Decodes a media file for playback on a pool thread: a mapping of the file itself (WAV, AIFF),
    else a mapping of its cache WAV (converting it first when needed; a cache file that does not map
    is deleted and rebuilt), else all frames in memory. Empty when nothing opens the file, it has
    more than 32 channels, it would decode to more than capBytes, or the job was asked to stop. */
std::shared_ptr<const PcmSource> loadPcmSource (const juce::File& mediaFile, const juce::File& cacheFile,
                                                const StopTest& shouldStop, juce::int64 capBytes = maxDecodedBytes);

/** Converts everything the reader holds into a 32-bit float WAV, written beside the cache file and
    moved over it at the end, so a half-written cache file never exists under its real name. */
bool writeCacheWav (juce::AudioFormatReader& reader, const juce::File& cacheFile, const StopTest& shouldStop,
                    juce::int64 capBytes = maxDecodedBytes);
} // namespace lmv
