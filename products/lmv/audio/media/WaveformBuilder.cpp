/*
 * Reduces an audio file to minimum and maximum peaks. The file is read in blocks, each block is
 * reduced slice by slice into two byte arrays that span the whole file, and the coarser levels are
 * built from those arrays at the end. Only one block of samples is held at a time, and a stop
 * request takes effect between blocks.
 */
#include "products/lmv/audio/media/WaveformBuilder.h"

#include "products/lmv/audio/media/MediaFormats.h"

#include <cmath>

namespace lmv
{
namespace
{
// Must stay a multiple of slice: each block starts writing at entry offset / slice, so a slice cut
// by a block's edge would be written twice, the second part replacing the first.
constexpr int blockFrames = 65536;
constexpr int slice = AudioWaveformBuffer::level0SamplesPerPeak;

void reduceBlock (const juce::AudioBuffer<float>& block, int count, juce::int8* mins, juce::int8* maxs)
{
    for (int start = 0, entry = 0; start < count; start += slice, ++entry)
    {
        const auto n = juce::jmin (slice, count - start);
        // Starting from zero keeps the zero line inside each peak: samples between 0.2 and 0.5
        // give the pair 0 and 64, not 25 and 64.
        float lo = 0.0f, hi = 0.0f;
        for (int c = 0; c < block.getNumChannels(); ++c)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (block.getReadPointer (c, start), n);
            lo = juce::jmin (lo, range.getStart());
            hi = juce::jmax (hi, range.getEnd());
        }
        mins[entry] = toPeakValue (lo);
        maxs[entry] = toPeakValue (hi);
    }
}
} // namespace

juce::int8 toPeakValue (float sample)
{
    // For example 0.5 scales to 63.5 and becomes 64, while -1.5 is clamped to -127, so -128 does
    // not occur. NaN becomes 0 because converting it to an integer is undefined.
    const auto scaled = std::nearbyint (sample * 127.0f); // the default rounding mode: ties to even
    return (juce::int8) juce::jlimit (-127.0f, 127.0f, std::isnan (scaled) ? 0.0f : scaled);
}

std::shared_ptr<const AudioWaveformBuffer> buildWaveformFromFile (const juce::File& media,
                                                                  const std::function<bool()>& shouldStop,
                                                                  juce::int64 capBytes, juce::String* refusal)
{
    // Taken before reading, so a file rewritten meanwhile leaves the buffer marked with the older
    // size and time.
    const AudioWaveformBuffer::SourceVersion version { media.getSize(),
                                                       media.getLastModificationTime().toMilliseconds() };
    const auto reader = mediaformats::openReader (media);
    // The unsigned channel count is capped before the cast, as a huge one could turn negative and
    // slip under a limit.
    const auto why = reader == nullptr ? juce::String ("cannot read this file")
                                       : decodeRefusal (reader->lengthInSamples, (int) juce::jmin (reader->numChannels, 1u << 16), capBytes);
    if (why.isNotEmpty())
    {
        if (refusal != nullptr)
            *refusal = why;
        return {};
    }
    const auto length = reader->lengthInSamples;
    const auto entries = (size_t) AudioWaveformBuffer::entriesFor (length, slice);
    std::vector<juce::int8> mins (entries), maxs (entries);
    juce::AudioBuffer<float> block ((int) reader->numChannels, blockFrames);
    for (juce::int64 offset = 0; offset < length; offset += blockFrames)
    {
        if (shouldStop())
            return {};
        const auto count = (int) juce::jmin ((juce::int64) blockFrames, length - offset);
        if (! reader->read (&block, 0, count, offset, true, true))
            return {};
        const auto entry = (size_t) (offset / slice);
        reduceBlock (block, count, mins.data() + entry, maxs.data() + entry);
    }
    auto buffer = std::make_shared<AudioWaveformBuffer>();
    if (! buffer->setLevels (AudioWaveformBuffer::buildLevels (std::move (mins), std::move (maxs)), length,
                             (int) reader->numChannels, reader->sampleRate, version))
        return {};
    return buffer;
}
} // namespace lmv
