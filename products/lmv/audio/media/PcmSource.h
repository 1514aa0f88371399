#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <memory>

namespace lmv
{
/** One media file decoded for playback: either a memory mapping of the whole file or all frames in
    memory. Read-only once built, so any thread may read it while others hold it. */
class PcmSource
{
public:
    static constexpr int maxChannels = 32;

    /** A source over a whole-file mapping; empty unless the reader has 1 to 32 channels, frames,
        8/16/24/32-bit samples and the mapping covers every frame. */
    static std::shared_ptr<const PcmSource> create (std::unique_ptr<juce::MemoryMappedAudioFormatReader> reader);
    /** A source over frames in memory; empty unless 1 to 32 channels and at least one frame. */
    static std::shared_ptr<const PcmSource> createFromBuffer (juce::AudioBuffer<float>&& frames, double sampleRate);

    /** Writes numChannels floats of one frame; allocates nothing and takes no lock. */
    void readFrame (juce::int64 frame, float* out) const noexcept;
    /** Writes frames [start, start + count) of the first numChannelsToRead channels, one array per
        channel, with the same values readFrame gives; the range must lie inside the source.
        Allocates nothing and takes no lock. */
    void readFrames (juce::int64 start, int count, int numChannelsToRead, float* const* out) const noexcept;
    /** Touches every page of a mapping so later reads do not wait on the disk. */
    void prefault (const std::function<bool()>& shouldStop) const;

    bool isMapped() const { return reader != nullptr; }

    int numChannels = 0;
    juce::int64 numFrames = 0;
    double sampleRate = 0.0;

private:
    PcmSource() = default;

    std::unique_ptr<juce::MemoryMappedAudioFormatReader> reader;
    juce::AudioBuffer<float> buffer;
};
} // namespace lmv
