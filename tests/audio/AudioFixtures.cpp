/*
 * Makes and inspects files for the audio tests. writeAudioFile picks a JUCE format by extension,
 * asks a sample function for each value and writes the result block by block; ramp supplies one
 * such function. The other two helpers list files outside a folder and move a file's time stamp
 * forward.
 */
#include "tests/audio/AudioFixtures.h"

namespace ov::test
{
namespace
{
std::unique_ptr<juce::AudioFormat> formatFor (const juce::File& file)
{
    const auto ext = file.getFileExtension().toLowerCase();
    if (ext == ".wav")
        return std::make_unique<juce::WavAudioFormat>();
    if (ext == ".aif" || ext == ".aiff")
        return std::make_unique<juce::AiffAudioFormat>();
    if (ext == ".flac")
        return std::make_unique<juce::FlacAudioFormat>();
    if (ext == ".ogg")
        return std::make_unique<juce::OggVorbisAudioFormat>();
    return {};
}
} // namespace

bool writeAudioFile (const juce::File& file, int numChannels, juce::int64 numFrames, double sampleRate,
                     const SampleFn& sample, int bitsPerSample)
{
    const auto format = formatFor (file);
    // FileOutputStream opens an existing file at its end, so an old file would be kept and added
    // to.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (format == nullptr || ! stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (stream.get(), sampleRate, (unsigned) numChannels, bitsPerSample, {}, 0));
    if (writer == nullptr)
        return false;
    // The writer now owns the stream and deletes it. Releasing it before the null check would leak
    // it when no writer could be made.
    stream.release();
    constexpr int block = 4096;
    juce::AudioBuffer<float> buffer (numChannels, block);
    for (juce::int64 offset = 0; offset < numFrames; offset += block)
    {
        // The last block may be shorter: 48000 frames make 11 blocks of 4096 and one of 2944.
        const auto count = (int) juce::jmin ((juce::int64) block, numFrames - offset);
        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < count; ++i)
                buffer.setSample (c, i, sample (c, offset + i));
        if (! writer->writeFromAudioSampleBuffer (buffer, 0, count))
            return false;
    }
    return true;
}

SampleFn ramp (juce::int64 numFrames)
{
    return [numFrames] (int channel, juce::int64 frame)
    { return (float) frame / (float) numFrames + 0.001f * (float) channel; };
}

juce::Array<juce::File> filesOutside (const juce::File& parent, const juce::File& folder)
{
    juce::Array<juce::File> out;
    for (const auto& file : parent.findChildFiles (juce::File::findFiles, true))
        if (! file.isAChildOf (folder))
            out.add (file);
    return out;
}

void touchLater (const juce::File& file, int seconds)
{
    file.setLastModificationTime (file.getLastModificationTime() + juce::RelativeTime::seconds (seconds));
}
} // namespace ov::test
