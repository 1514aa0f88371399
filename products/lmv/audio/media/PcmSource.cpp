/*
 * Serves decoded frames from one of two stores: a memory-mapped reader when that pointer is set,
 * else a float buffer. The two factories fill one store each and hand the source out as const,
 * which is why reads need no lock. Reads do not check their range, so callers must stay within
 * numFrames and numChannels.
 */
#include "products/lmv/audio/media/PcmSource.h"

namespace lmv
{
std::shared_ptr<const PcmSource> PcmSource::create (std::unique_ptr<juce::MemoryMappedAudioFormatReader> reader)
{
    if (reader == nullptr)
        return {};
    const auto bits = reader->bitsPerSample;
    const auto length = reader->lengthInSamples;
    if (reader->numChannels < 1 || reader->numChannels > (unsigned) maxChannels || length <= 0
        || (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return {};
    // Mapping can succeed and still cover less than was asked for. Reads rely on every frame being
    // mapped, so the section must be exactly [0, length).
    if (! reader->mapEntireFile() || reader->getMappedSection() != juce::Range<juce::int64> (0, length))
        return {};
    // The constructor is private, out of reach of std::make_shared.
    std::shared_ptr<PcmSource> source (new PcmSource());
    source->numChannels = (int) reader->numChannels;
    source->numFrames = length;
    source->sampleRate = reader->sampleRate;
    source->reader = std::move (reader);
    return source;
}

std::shared_ptr<const PcmSource> PcmSource::createFromBuffer (juce::AudioBuffer<float>&& frames, double sampleRate)
{
    if (frames.getNumChannels() < 1 || frames.getNumChannels() > maxChannels || frames.getNumSamples() < 1)
        return {};
    std::shared_ptr<PcmSource> source (new PcmSource());
    source->numChannels = frames.getNumChannels();
    source->numFrames = frames.getNumSamples();
    source->sampleRate = sampleRate;
    // Moved last, because the counts above are read from the frames and moving empties them.
    source->buffer = std::move (frames);
    return source;
}

void PcmSource::readFrame (juce::int64 frame, float* out) const noexcept
{
    if (reader != nullptr)
    {
        reader->getSample (frame, out);
        return;
    }
    for (int c = 0; c < numChannels; ++c)
        out[c] = buffer.getSample (c, (int) frame);
}

void PcmSource::readFrames (juce::int64 start, int count, int numChannelsToRead, float* const* out) const noexcept
{
    if (reader != nullptr)
    {
        reader->read (out, numChannelsToRead, start, count);
        return;
    }
    for (int c = 0; c < numChannelsToRead; ++c)
        juce::FloatVectorOperations::copy (out[c], buffer.getReadPointer (c, (int) start), count);
}

void PcmSource::prefault (const std::function<bool()>& shouldStop) const
{
    if (reader == nullptr)
        return;
    const auto bytesPerFrame = juce::jmax (1, (int) (reader->bitsPerSample * reader->numChannels / 8));
    // Rounded down so that no 4096-byte page is skipped: 16-bit stereo has 4 bytes per frame and a
    // step of 1024, 24-bit stereo has 6 and a step of 682 (4092 bytes).
    const auto step = (juce::int64) juce::jmax (1, 4096 / bytesPerFrame);
    juce::int64 touches = 0;
    for (juce::int64 frame = 0; frame < numFrames; frame += step)
    {
        // Asks once per 1024 touches, about every 4 MB of the file.
        if (++touches % 1024 == 0 && shouldStop())
            return;
        reader->touchSample (frame);
    }
}
} // namespace lmv
