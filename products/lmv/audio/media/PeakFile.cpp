/*
 * Stores the peak levels of an AudioWaveformBuffer as one block of bytes and reads them back.
 * encode and decode go through the same fields in the same order, so a change to one needs the
 * same change in the other and a new version number. Decoding collects everything in local
 * variables and passes it on in a single setLevels call at the end, so a truncated file fails
 * before the buffer is touched.
 */
#include "products/lmv/audio/media/PeakFile.h"

#include "platform/FileReading.h"
#include "platform/FileWriting.h"

namespace lmv
{
namespace
{
constexpr char magic[4] = { 'O', 'V', 'P', 'K' };
// decode accepts exactly this number, so raising it makes existing files unreadable.
constexpr juce::int32 version = 2;
// Magic, version and channels (4 bytes each), rate, length, file size and time (8 each), level
// count (4): 12 + 32 + 4 = 48.
constexpr size_t headerBytes = 48;
// An hour at 48 kHz needs about 1.4 MB; anything far beyond is not ours.
constexpr size_t maxFileBytes = size_t (256) << 20;

/** Bounds-checked little-endian reads over the file's bytes. */
class ByteReader
{
public:
    ByteReader (const void* data, size_t size) : bytes (static_cast<const juce::uint8*> (data)), remaining (size) {}

    // Copies n bytes and moves on, or does neither when fewer are left.
    bool take (void* out, size_t n)
    {
        if (n > remaining)
            return false;
        std::memcpy (out, bytes, n);
        bytes += n;
        remaining -= n;
        return true;
    }

    template <typename T>
    bool read (T& value)
    {
        // Copied out byte by byte instead of read through a cast pointer, since the fields need
        // not be aligned. The caller's value changes only on success.
        T raw;
        if (! take (&raw, sizeof (T)))
            return false;
        value = juce::ByteOrder::swapIfBigEndian (raw);
        return true;
    }

    size_t left() const { return remaining; }

private:
    const juce::uint8* bytes;
    size_t remaining;
};

bool readLevel (ByteReader& in, AudioWaveformBuffer::Level& level)
{
    juce::int32 n = 0;
    // A level holds n minima and n maxima of one byte each, so n = 1000 needs 2000 more bytes.
    // Testing this before the resize keeps a corrupt count from allocating gigabytes.
    if (! in.read (level.samplesPerPeak) || ! in.read (n) || n <= 0 || (size_t) n * 2 > in.left())
        return false;
    level.mins.resize ((size_t) n);
    level.maxs.resize ((size_t) n);
    return in.take (level.mins.data(), (size_t) n) && in.take (level.maxs.data(), (size_t) n);
}
} // namespace

namespace peakfile
{
juce::MemoryBlock encode (const AudioWaveformBuffer& buffer)
{
    if (buffer.getNumSamples() <= 0 || buffer.getLevels().empty())
        return {};
    juce::MemoryOutputStream out;
    out.write (magic, sizeof (magic));
    out.writeInt (version);
    out.writeInt (buffer.getNumChannels());
    out.writeDouble (buffer.getSampleRate());
    out.writeInt64 (buffer.getNumSamples());
    out.writeInt64 (buffer.getSourceVersion().fileSize);
    out.writeInt64 (buffer.getSourceVersion().modificationTime);
    out.writeInt ((int) buffer.getLevels().size());
    for (const auto& level : buffer.getLevels())
    {
        out.writeInt (level.samplesPerPeak);
        // One count serves both arrays, so mins and maxs must be equally long or decode would lose
        // its place.
        out.writeInt ((int) level.mins.size());
        out.write (level.mins.data(), level.mins.size());
        out.write (level.maxs.data(), level.maxs.size());
    }
    return out.getMemoryBlock();
}

bool decode (const void* data, size_t size, AudioWaveformBuffer& buffer)
{
    ByteReader in (data, size);
    char fileMagic[4] {};
    juce::int32 fileVersion = 0, channels = 0, levelCount = 0;
    double rate = 0.0;
    juce::int64 length = 0;
    AudioWaveformBuffer::SourceVersion source;
    if (size < headerBytes || ! in.take (fileMagic, 4) || std::memcmp (fileMagic, magic, 4) != 0
        || ! in.read (fileVersion) || fileVersion != version || ! in.read (channels) || ! in.read (rate)
        || ! in.read (length) || ! in.read (source.fileSize) || ! in.read (source.modificationTime)
        || ! in.read (levelCount) || levelCount != AudioWaveformBuffer::numLevels)
        return false;
    std::vector<AudioWaveformBuffer::Level> levels ((size_t) levelCount);
    for (auto& level : levels)
        if (! readLevel (in, level))
            return false;
    // Channels, rate and length have only been read so far, not checked; the result of setLevels
    // decides whether the whole decode counts.
    return buffer.setLevels (std::move (levels), length, channels, rate, source);
}
} // namespace peakfile

bool writePeakFile (const juce::File& file, const AudioWaveformBuffer& buffer)
{
    const auto bytes = peakfile::encode (buffer);
    // An empty block means there was nothing to encode; that counts as a failure and leaves an
    // existing file alone.
    return bytes.getSize() > 0 && platform::replaceFileContent (file, bytes.getData(), bytes.getSize(), false);
}

bool readPeakFile (const juce::File& file, AudioWaveformBuffer& buffer)
{
    juce::MemoryBlock bytes;
    return platform::readRegularFile (file, maxFileBytes, bytes) == platform::FileRead::read && bytes.getSize() >= headerBytes
           && peakfile::decode (bytes.getData(), bytes.getSize(), buffer);
}
} // namespace lmv
