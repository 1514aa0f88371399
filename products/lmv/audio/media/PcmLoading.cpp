/*
 * Gets a media file into a PcmSource, going from the cheapest way to the dearest. Conversion to
 * the cache and decoding into memory both pass the isDecodable limits first, then work in chunks
 * and ask the stop test before each one. They share one reader: every read names its own offset,
 * so decoding can start again at frame 0 after a failed conversion.
 */
#include "products/lmv/audio/media/PcmLoading.h"

#include "platform/FileWriting.h"
#include "products/lmv/audio/media/MediaFormats.h"

namespace lmv
{
namespace
{
// Also the longest stretch between two stop tests: about 1.4 seconds of audio at 48 kHz.
constexpr int chunkFrames = 65536;

bool isDecodable (const juce::AudioFormatReader& reader, juce::int64 capBytes)
{
    static_assert (PcmSource::maxChannels == maxDecodedChannels);
    // The unsigned channel count is capped at 65536 before the cast, since a huge value could turn
    // negative as an int and slip under the channel limit.
    return decodeRefusal (reader.lengthInSamples, (int) juce::jmin (reader.numChannels, 1u << 16), capBytes).isEmpty();
}

std::shared_ptr<const PcmSource> readIntoMemory (juce::AudioFormatReader& reader, const StopTest& shouldStop)
{
    // AudioBuffer counts its samples in an int, so a longer file cannot be held in one.
    if (reader.lengthInSamples >= (juce::int64) std::numeric_limits<int>::max())
        return {};
    const auto length = (int) reader.lengthInSamples;
    juce::AudioBuffer<float> frames ((int) reader.numChannels, length);
    for (int offset = 0; offset < length; offset += chunkFrames)
    {
        if (shouldStop())
            return {};
        // The offset is the position in both the file and the buffer. For 150000 frames the chunks
        // are 65536, 65536 and 18928.
        if (! reader.read (&frames, offset, juce::jmin (chunkFrames, length - offset), offset, true, true))
            return {};
    }
    return PcmSource::createFromBuffer (std::move (frames), reader.sampleRate);
}

bool copyFrames (juce::AudioFormatReader& reader, juce::AudioFormatWriter& writer, const StopTest& shouldStop)
{
    // One block is reused for the whole file, so memory use does not grow with its length.
    juce::AudioBuffer<float> block ((int) reader.numChannels, chunkFrames);
    for (juce::int64 offset = 0; offset < reader.lengthInSamples; offset += chunkFrames)
    {
        if (shouldStop())
            return false;
        const auto count = (int) juce::jmin ((juce::int64) chunkFrames, reader.lengthInSamples - offset);
        if (! reader.read (&block, 0, count, offset, true, true) || ! writer.writeFromAudioSampleBuffer (block, 0, count))
            return false;
    }
    return true;
}
} // namespace

// Size and time are part of the name so that a changed media file asks for a different one and
// never picks up the conversion of its former content.
juce::String pcmCacheFileName (const juce::String& mediaId, juce::int64 fileSize, juce::int64 modificationTime)
{
    return mediaId + "-" + juce::String (fileSize) + "-" + juce::String (modificationTime) + ".wav";
}

bool writeCacheWav (juce::AudioFormatReader& reader, const juce::File& cacheFile, const StopTest& shouldStop,
                    juce::int64 capBytes)
{
    if (! isDecodable (reader, capBytes))
        return false;
    return platform::replaceFileContent (cacheFile, false, [&] (juce::OutputStream& out)
    {
        auto stream = platform::borrowStream (out);
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            stream.get(), reader.sampleRate, reader.numChannels, 32, {}, 0));
        // Without a writer the stream was not taken over, so it must still belong to the
        // unique_ptr here, which deletes it.
        if (writer == nullptr)
            return false;
        stream.release(); // the writer owns it now
        const bool written = copyFrames (reader, *writer, shouldStop);
        writer.reset(); // finishes the header
        return written;
    });
}

std::shared_ptr<const PcmSource> loadPcmSource (const juce::File& mediaFile, const juce::File& cacheFile,
                                                const StopTest& shouldStop, juce::int64 capBytes)
{
    if (auto source = PcmSource::create (mediaformats::openMappedReader (mediaFile)))
        return source;
    if (cacheFile.existsAsFile())
    {
        if (auto source = PcmSource::create (mediaformats::openMappedWav (cacheFile)))
            return source;
        cacheFile.deleteFile();
    }
    const auto reader = mediaformats::openReader (mediaFile);
    if (reader == nullptr || ! isDecodable (*reader, capBytes))
        return {};
    // Without a cache file, or when converting or mapping it fails, control falls through to
    // decoding in memory.
    if (cacheFile != juce::File() && cacheFile.getParentDirectory().createDirectory()
        && writeCacheWav (*reader, cacheFile, shouldStop, capBytes))
        if (auto source = PcmSource::create (mediaformats::openMappedWav (cacheFile)))
            return source;
    // A stopped conversion also ends up here. Testing now avoids allocating the buffer for the
    // whole file, which readIntoMemory does before its own first test.
    if (shouldStop())
        return {};
    return readIntoMemory (*reader, shouldStop);
}
} // namespace lmv
