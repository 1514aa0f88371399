#pragma once

#include "products/lmv/audio/media/AudioWaveformBuffer.h"

namespace lmv
{
/** The ".peaks" file: "OVPK", version 2, the source's channels, rate, length, file size and time,
    then three level blocks (samples per peak, n, n minima, n maxima), all little-endian. */
namespace peakfile
{
/** The file's bytes; empty for a buffer without frames or levels. */
juce::MemoryBlock encode (const AudioWaveformBuffer& buffer);
/** Fills the buffer from the bytes when they hold a valid pyramid; false leaves it unchanged. */
bool decode (const void* data, size_t size, AudioWaveformBuffer& buffer);
} // namespace peakfile

/** Replaces the file as a whole with the buffer's bytes. */
bool writePeakFile (const juce::File& file, const AudioWaveformBuffer& buffer);
/** False for a missing, oversized, truncated or invalid file; the buffer is then unchanged. */
bool readPeakFile (const juce::File& file, AudioWaveformBuffer& buffer);
} // namespace lmv
