// Waveform pyramid, ".peaks" files and the peak cache.
#include "products/lmv/audio/media/MediaPeakCache.h"
#include "products/lmv/audio/media/PeakFile.h"
#include "products/lmv/audio/media/WaveformBuilder.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace lmv;

namespace
{
using ov::test::never;
using ov::test::testMediaId;

// Takes ints so that tests can list plain numbers; each must fit in -128 to 127.
std::vector<juce::int8> bytes (std::initializer_list<int> values)
{
    std::vector<juce::int8> out;
    for (auto v : values)
        out.push_back ((juce::int8) v);
    return out;
}

/** A valid buffer of 1000 frames: level 0 holds 4 entries. */
AudioWaveformBuffer smallBuffer()
{
    // 1000 frames in steps of 256 need 3.9 entries, so 4. Levels 1 and 2 shrink to one entry each,
    // with minimum -3 and maximum 5.
    AudioWaveformBuffer buffer;
    EXPECT_TRUE (buffer.setLevels (AudioWaveformBuffer::buildLevels (bytes ({ -1, -2, -3, 0 }), bytes ({ 1, 5, 3, 0 })),
                                   1000, 2, 48000.0, { 1234, 5678 }));
    return buffer;
}

struct PeaksFixture : ::testing::Test
{
    juce::File folder = ov::test::makeUniqueTempFolder ("peaks");
    ~PeaksFixture() override { folder.deleteRecursively(); }
};
} // namespace

TEST (PeakValues, RoundTiesToEvenAndClamp)
{
    // Samples are scaled by 127. 0.5 gives 63.5, a tie that goes to the even 64, and 0.25 gives
    // 31.75, so 32. Anything beyond full scale stops at 127 or -127, so -128 does not occur.
    const std::pair<float, int> cases[] = { { 0.5f, 64 }, { -0.5f, -64 }, { 1.0f, 127 }, { -1.0f, -127 },
                                            { 2.0f, 127 }, { -3.0f, -127 }, { 0.0f, 0 }, { 0.25f, 32 } };
    for (const auto& [sample, expected] : cases)
        EXPECT_EQ ((int) toPeakValue (sample), expected) << sample;
}

TEST_F (PeaksFixture, BuildsThreeLevelsFromAFile)
{
    const auto media = folder.getChildFile ("a.wav");
    // Channel 0 holds +0.5 from frame 300 on, channel 1 holds -0.5 before frame 256; the rest is 0.
    ASSERT_TRUE (ov::test::writeAudioFile (media, 2, 1000, 44100.0, [] (int c, juce::int64 f)
    {
        return c == 0 ? (f >= 300 ? 0.5f : 0.0f) : (f < 256 ? -0.5f : 0.0f);
    }, 24));
    // Both channels are merged into one minimum and one maximum per entry.
    const auto buffer = buildWaveformFromFile (media, never);
    ASSERT_NE (buffer, nullptr);
    ASSERT_EQ (buffer->getLevels().size(), 3u);
    // An entry covers 256, 2048 or 16384 frames depending on the level, so 1000 frames take 4, 1
    // and 1 entries.
    EXPECT_EQ (buffer->getLevels()[0].mins.size(), 4u);
    EXPECT_EQ (buffer->getLevels()[1].mins.size(), 1u);
    EXPECT_EQ (buffer->getLevels()[2].mins.size(), 1u);
    // Channel 1 is negative in frames 0 to 255 only, which is exactly entry 0.
    EXPECT_EQ (buffer->getLevels()[0].mins, bytes ({ -64, 0, 0, 0 }));
    // Frame 300 lies in entry 1, frames 256 to 511. One loud frame is enough for a maximum, so
    // entry 1 already reads 64.
    EXPECT_EQ (buffer->getLevels()[0].maxs, bytes ({ 0, 64, 64, 64 }));
    // The coarsest level sums up all four entries, so it holds both extremes.
    EXPECT_EQ (buffer->getLevels()[2].mins, bytes ({ -64 }));
    EXPECT_EQ (buffer->getLevels()[2].maxs, bytes ({ 64 }));
    EXPECT_EQ (buffer->getNumSamples(), 1000);
    // The peaks carry the size of the media file, by which stale peaks can be told later.
    EXPECT_EQ (buffer->getSourceVersion().fileSize, media.getSize());

    EXPECT_EQ (buildWaveformFromFile (media, [] { return true; }), nullptr);
    // 1000 frames of 2 channels at 4 bytes are 8000 decoded bytes, above the cap of 1000.
    EXPECT_EQ (buildWaveformFromFile (media, never, 1000), nullptr) << "over the decoding cap";
    EXPECT_EQ (buildWaveformFromFile (folder.getChildFile ("none.wav"), never), nullptr);
}

TEST (PeakFileFormat, GoldenBytes)
{
    const auto encoded = peakfile::encode (smallBuffer());
    // The header is 48 little-endian bytes: magic at 0, version at 4, channels at 8, rate at 12,
    // frames at 20, file size at 28, time at 36 and level count at 44. Each level follows with its
    // frames per entry, its entry count, all minimums and then all maximums. The levels take 16,
    // 10 and 10 bytes, which makes 84 in total. Changing any of this makes files already on disk
    // unreadable or misread.
    const juce::uint8 expected[] = {
        'O', 'V', 'P', 'K', 2, 0, 0, 0, 2, 0, 0, 0,
        0, 0, 0, 0, 0, 0x70, 0xe7, 0x40,            // 48000.0
        0xe8, 3, 0, 0, 0, 0, 0, 0,                  // 1000 frames
        0xd2, 4, 0, 0, 0, 0, 0, 0,                  // size 1234
        0x2e, 0x16, 0, 0, 0, 0, 0, 0,               // time 5678
        3, 0, 0, 0,
        0, 1, 0, 0, 4, 0, 0, 0, 0xff, 0xfe, 0xfd, 0, 1, 5, 3, 0,
        0, 8, 0, 0, 1, 0, 0, 0, 0xfd, 5,
        0, 0x40, 0, 0, 1, 0, 0, 0, 0xfd, 5,
    };
    // Must stop the test on a mismatch, since memcmp below reads the full expected size from both
    // blocks.
    ASSERT_EQ (encoded.getSize(), sizeof (expected));
    EXPECT_EQ (std::memcmp (encoded.getData(), expected, sizeof (expected)), 0);

    AudioWaveformBuffer back;
    ASSERT_TRUE (peakfile::decode (encoded.getData(), encoded.getSize(), back));
    EXPECT_EQ (back.getNumSamples(), 1000);
    EXPECT_EQ (back.getSourceVersion().modificationTime, 5678);
    EXPECT_EQ (back.getLevels()[0].maxs, bytes ({ 1, 5, 3, 0 }));
}

TEST (PeakFileFormat, RejectsHostileAndInvalidFiles)
{
    const auto good = peakfile::encode (smallBuffer());
    // Overwrites bytes in place and keeps the size, so each case breaks one field. The offsets
    // follow the layout in GoldenBytes and must move with it.
    auto patched = [&good] (size_t offset, std::initializer_list<juce::uint8> replacement)
    {
        juce::MemoryBlock copy (good);
        size_t i = offset;
        for (auto b : replacement)
            copy[i++] = (char) b;
        return copy;
    };
    struct Case { const char* what; juce::MemoryBlock data; };
    // Offsets 48 and 52 are the first level's frames per entry and entry count. Its count becomes
    // 0, -1 or 2147483647, and its step 512 instead of 256. The unmatched length is 0xe8e8e8, or
    // 15263976 frames, which would need 59625 entries where the file has 4. The cut at 48 bytes
    // leaves a whole header that promises three levels with nothing behind it.
    std::vector<Case> cases = {
        { "bad magic", patched (0, { 'O', 'V', 'P', 'X' }) },
        { "version 1", patched (4, { 1 }) },
        { "level count 2", patched (44, { 2 }) },
        { "level block of 0 entries", patched (52, { 0 }) },
        { "negative entry count", patched (52, { 0xff, 0xff, 0xff, 0xff }) },
        { "huge entry count", patched (52, { 0xff, 0xff, 0xff, 0x7f }) },
        { "wrong samples per peak", patched (48, { 0, 2 }) },
        { "length not matching the entries", patched (20, { 0xe8, 0xe8, 0xe8, 0 }) },
        { "zero sample rate", patched (12, { 0, 0, 0, 0, 0, 0, 0, 0 }) },
        { "negative length", patched (20, { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff }) },
        { "truncated in the levels", juce::MemoryBlock (good.getData(), good.getSize() - 1) },
        { "header only", juce::MemoryBlock (good.getData(), 48) },
        { "shorter than a header", juce::MemoryBlock (good.getData(), 20) },
        { "empty", juce::MemoryBlock() },
    };
    for (auto& c : cases)
    {
        auto buffer = smallBuffer();
        EXPECT_FALSE (peakfile::decode (c.data.getData(), c.data.getSize(), buffer)) << c.what;
        EXPECT_EQ (buffer.getNumSamples(), 1000) << c.what << ": a refusal leaves the buffer";
    }

    // Five entries at level 0 for 1000 frames do not fit; four do.
    AudioWaveformBuffer buffer;
    // Four entries cover 769 to 1024 frames and five cover 1025 to 1280, so 1000 frames fit four
    // only.
    EXPECT_FALSE (buffer.setLevels (AudioWaveformBuffer::buildLevels (bytes ({ 0, 0, 0, 0, 0 }), bytes ({ 0, 0, 0, 0, 0 })),
                                    1000, 1, 48000.0, {}));
    EXPECT_TRUE (buffer.setLevels (AudioWaveformBuffer::buildLevels (bytes ({ 0, 0, 0, 0 }), bytes ({ 0, 0, 0, 0 })),
                                   1000, 1, 48000.0, {}));
}

TEST_F (PeaksFixture, WritesAndReadsFiles)
{
    const auto file = folder.getChildFile ("x.peaks");
    ASSERT_TRUE (writePeakFile (file, smallBuffer()));
    AudioWaveformBuffer back;
    EXPECT_TRUE (readPeakFile (file, back));
    // A buffer without levels is not a valid peak file, so nothing may be written for it.
    EXPECT_FALSE (writePeakFile (folder.getChildFile ("empty.peaks"), AudioWaveformBuffer()));
    EXPECT_FALSE (readPeakFile (folder.getChildFile ("missing.peaks"), back));
}

TEST (WaveformDrawing, PicksLevelsAndSkipsTinyAreas)
{
    AudioWaveformBuffer huge;
    const juce::int64 length = 10000000;
    // 10000000 / 256 is 39062.5, rounded up to 39063 entries.
    const auto entries = (size_t) AudioWaveformBuffer::entriesFor (length, 256);
    ASSERT_TRUE (huge.setLevels (AudioWaveformBuffer::buildLevels (std::vector<juce::int8> (entries, -127),
                                                                   std::vector<juce::int8> (entries, 127)),
                                 length, 1, 48000.0, {}));
    // 10000000 frames over 400 pixels are 25000 frames a pixel. That is more than the 16384 of the
    // coarsest level, so level 2 is picked.
    EXPECT_EQ (huge.levelForDrawing (length, 400), 2);
    // A quarter of a frame per pixel is finer than any level, so the finest one serves.
    EXPECT_EQ (smallBuffer().levelForDrawing (100, 400), 0);

    struct Case { juce::Rectangle<int> area; bool drawn; };
    // An area one pixel wide or one pixel high is skipped, each checked on its own.
    for (const auto& c : { Case { { 0, 0, 1, 40 }, false }, Case { { 0, 0, 40, 1 }, false }, Case { { 0, 0, 40, 40 }, true } })
    {
        // Starts fully transparent, so any alpha above zero comes from draw.
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        {
            // Lives in its own block so that drawing has ended before the pixels are read.
            juce::Graphics g (image);
            huge.draw (g, c.area, juce::Colours::white, 0, 0);
        }
        // Full scale reaches 45 % of the height either side of the centre: rows 2 to 37.
        EXPECT_EQ (image.getPixelAt (0, 20).getAlpha() > 0, c.drawn);
        if (c.drawn)
        {
            // 45 % of 40 rows is 18, so around the centre at 20 the wave starts at row 2: row 3 is
            // painted and row 0 is not.
            EXPECT_GT (image.getPixelAt (10, 3).getAlpha(), 0);
            EXPECT_EQ (image.getPixelAt (10, 0).getAlpha(), 0);
        }
    }
}

TEST_F (PeaksFixture, CacheBuildsReadsAndRebuildsPeakFiles)
{
    MediaPeakCache cache;
    const auto peaksFolder = folder.getChildFile ("peaks");
    peaksFolder.createDirectory();
    cache.setPeaksFolder (peaksFolder);
    const auto media = folder.getChildFile ("m.wav");

    cache.acquire (testMediaId, media); // missing: an entry, no build
    EXPECT_EQ (cache.getUserCount (testMediaId), 1);
    EXPECT_FALSE (cache.isBuilding (testMediaId));

    ASSERT_TRUE (ov::test::writeAudioFile (media, 1, 5000, 48000.0, ov::test::ramp (5000)));
    // The entry made by acquire is still there; refresh looks at the file again, finds it now and
    // starts the build.
    cache.refresh (testMediaId, media);
    EXPECT_TRUE (cache.isBuilding (testMediaId));
    ASSERT_TRUE (ov::test::runUntil ([&] { return cache.getBuffer (testMediaId) != nullptr; }));
    EXPECT_TRUE (cache.peakFileFor (testMediaId).existsAsFile());

    // A second cache reads the file instead of building.
    {
        MediaPeakCache second;
        second.setPeaksFolder (peaksFolder);
        // The buffer is there right after acquire, without running the message loop, because
        // reading a peak file needs no build job.
        second.acquire (testMediaId, media);
        EXPECT_FALSE (second.isBuilding (testMediaId));
        EXPECT_NE (second.getBuffer (testMediaId), nullptr);
    }

    // A changed media file makes the stored peaks stale: rebuilt, and the file replaced.
    ASSERT_TRUE (ov::test::writeAudioFile (media, 1, 9000, 48000.0, ov::test::ramp (9000)));
    ov::test::touchLater (media, 10);
    cache.refresh (testMediaId, media);
    EXPECT_TRUE (cache.isBuilding (testMediaId));
    // Waits for the build to end rather than for a buffer, as a buffer that is not null could
    // still be the old peaks.
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! cache.isBuilding (testMediaId); }));
    EXPECT_EQ (cache.getBuffer (testMediaId)->getNumSamples(), 9000);
    AudioWaveformBuffer stored;
    // Reads the file back to show that the disk copy was replaced too, not only the one in memory.
    ASSERT_TRUE (readPeakFile (cache.peakFileFor (testMediaId), stored));
    EXPECT_EQ (stored.getNumSamples(), 9000);

    cache.release (testMediaId);
    // One release more than there were acquires: the count must stop at 0 and not go negative.
    cache.release (testMediaId);
    EXPECT_EQ (cache.getUserCount (testMediaId), 0);
    EXPECT_NE (cache.getBuffer (testMediaId), nullptr) << "releasing keeps the peaks";
}

TEST_F (PeaksFixture, InvalidatedBuildIsDroppedAndFlushWritesToANewFolder)
{
    MediaPeakCache cache;
    const auto media = folder.getChildFile ("m.wav");
    ASSERT_TRUE (ov::test::writeAudioFile (media, 1, 5000, 48000.0, ov::test::ramp (5000)));
    cache.acquire (testMediaId, media); // no peaks folder: kept in memory
    // Called while the build is running, so its result no longer belongs to a current request when
    // it arrives.
    cache.invalidate (testMediaId);
    // The build ran to its end and its result was delivered, and dropped.
    ASSERT_TRUE (ov::test::runUntil ([&] { return cache.getNumBuildJobs() == 0; }));
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (cache.getBuffer (testMediaId), nullptr);

    // The entry has outlived the invalidation, so a refresh is enough to start a new build.
    cache.refresh (testMediaId, media);
    ASSERT_TRUE (ov::test::runUntil ([&] { return cache.getBuffer (testMediaId) != nullptr; }));
    // Without a peaks folder there is no file to name, and the peaks live in memory only.
    EXPECT_EQ (cache.peakFileFor (testMediaId), juce::File());

    const auto peaksFolder = folder.getChildFile ("later");
    peaksFolder.createDirectory();
    cache.setPeaksFolder (peaksFolder);
    // The peaks were built before any folder was set, so this call has to write them out.
    cache.flushToDisk();
    EXPECT_TRUE (peaksFolder.getChildFile (testMediaId + ".peaks").existsAsFile());

    // Ids the kit does not write never name a file.
    cache.acquire ("../escape", media);
    EXPECT_EQ (cache.peakFileFor ("../escape"), juce::File());
    // Such an id still gets its peaks built and kept in memory; only the file is denied.
    ASSERT_TRUE (ov::test::runUntil ([&] { return cache.getBuffer ("../escape") != nullptr; }));
    cache.flushToDisk();
    // "../escape.peaks" below the "later" folder would land here, one level up.
    EXPECT_FALSE (folder.getChildFile ("escape.peaks").exists());
}

namespace
{
/** A 16-bit PCM WAV header with the given channel count over 64 KB of zero data. */
juce::File craftedWav (const juce::File& file, int channels)
{
    // At 32767 channels of 2 bytes a frame takes 65534 bytes, so the data still holds one whole
    // frame.
    constexpr int bits = 16, dataBytes = 65536;
    juce::MemoryOutputStream out;
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the fmt chunk and 8 for the
    // data chunk's header, so 36 plus the data.
    out.write ("RIFF", 4); out.writeInt (36 + dataBytes); out.write ("WAVE", 4);
    out.write ("fmt ", 4); out.writeInt (16); out.writeShort (1); out.writeShort ((short) channels);
    out.writeInt (48000); out.writeInt (48000 * channels * bits / 8); out.writeShort ((short) (channels * bits / 8));
    out.writeShort ((short) bits);
    out.write ("data", 4); out.writeInt (dataBytes);
    out.writeRepeatedByte (0, dataBytes);
    EXPECT_TRUE (file.replaceWithData (out.getData(), out.getDataSize()));
    return file;
}
} // namespace

TEST_F (PeaksFixture, ABuildTheCapsRefuseEndsWithItsReason)
{
    struct Case { const char* what; juce::File media; juce::int64 capBytes; juce::String reason; };
    const auto ok = folder.getChildFile ("ok.wav");
    // Decodes to 5000 * 2 * 4 = 40000 bytes. The same file is used twice, over a cap of 1000 and
    // within the normal cap, so only the cap changes the outcome.
    ASSERT_TRUE (ov::test::writeAudioFile (ok, 2, 5000, 48000.0, ov::test::ramp (5000)));
    const auto unreadable = folder.getChildFile ("text.wav");
    ASSERT_TRUE (unreadable.replaceWithText ("not audio"));
    const Case cases[] = {
        { "a header claiming 32767 channels", craftedWav (folder.getChildFile ("wide.wav"), 32767), maxDecodedBytes, "more than 32 channels" },
        { "longer than the cap", ok, 1000, "over 1000 bytes once decoded" },
        { "not audio", unreadable, maxDecodedBytes, "cannot read this file" },
        { "within the caps", ok, maxDecodedBytes, "" },
    };
    for (const auto& c : cases)
    {
        // Declared inside the loop so that a reason from one case cannot carry over to the next.
        juce::String refusal;
        const auto peaks = buildWaveformFromFile (c.media, never, c.capBytes, &refusal);
        EXPECT_EQ (refusal, c.reason) << c.what;
        // Reason and result must agree: peaks come back exactly when no reason is expected.
        EXPECT_EQ (peaks != nullptr, c.reason.isEmpty()) << c.what;
    }

    // The cache ends such a build and keeps the reason for the clip to show.
    MediaPeakCache cache;
    // Uses the file that craftedWav left in the folder while the cases were set up.
    cache.acquire (testMediaId, folder.getChildFile ("wide.wav"));
    // A refused build never yields a buffer, so waiting for one would only time out; the end of
    // the build is the signal.
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! cache.isBuilding (testMediaId); }));
    EXPECT_EQ (cache.getBuffer (testMediaId), nullptr);
    EXPECT_EQ (cache.getFailure (testMediaId), "more than 32 channels");
}
