// PCM sources and the PCM cache: mapping in place, cache WAV conversion, one job per file version,
// dropped stale results, rebuilt corrupt cache files and the refusals.
#include "products/lmv/audio/media/MediaPcmCache.h"
#include "products/lmv/audio/media/PcmLoading.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace lmv;

namespace
{
using ov::test::never;
using ov::test::testMediaId;

struct PcmFixture : ::testing::Test
{
    juce::File folder = ov::test::makeUniqueTempFolder ("pcm");
    // Only a path: tests that want cache files create the folder first.
    juce::File cache = folder.getChildFile ("Song.ovan/cache");

    ~PcmFixture() override { folder.deleteRecursively(); }

    juce::File write (const juce::String& name, int channels, juce::int64 frames, int bits = 16)
    {
        auto file = folder.getChildFile (name);
        EXPECT_TRUE (ov::test::writeAudioFile (file, channels, frames, 48000.0, ov::test::ramp (frames), bits)) << name;
        return file;
    }

    // The name is built from the id, size and modification time, so a changed media file maps to
    // another cache file. Call it after the media file has its final content.
    juce::File cacheFileFor (const juce::File& media) const
    {
        return cache.getChildFile (pcmCacheFileName (testMediaId, media.getSize(),
                                                     media.getLastModificationTime().toMilliseconds()));
    }
};

float frameValue (const PcmSource& source, juce::int64 frame, int channel)
{
    // readFrame is not told the size of the array, so it must have room for the largest channel
    // count.
    float out[PcmSource::maxChannels] {};
    source.readFrame (frame, out);
    return out[channel];
}
} // namespace

TEST_F (PcmFixture, LoadsEachFormatTheRightWay)
{
    // WAV and AIFF are mapped where they lie. FLAC and Ogg cannot be, so they are first converted
    // to a file in the cache, and that file is mapped: mapped and cacheWritten are then both true.
    struct Case { const char* name; int bits; bool mapped; bool cacheWritten; };
    const Case cases[] = {
        { "a.wav", 16, true, false },
        { "b.wav", 24, true, false },
        { "c.aif", 16, true, false },
        { "d.flac", 16, true, true },
        { "e.ogg", 16, true, true },
    };
    cache.createDirectory();
    for (const auto& c : cases)
    {
        const auto media = write (c.name, 2, 5000, c.bits);
        const auto source = loadPcmSource (media, cacheFileFor (media), never);
        ASSERT_NE (source, nullptr) << c.name;
        EXPECT_EQ (source->isMapped(), c.mapped) << c.name;
        EXPECT_EQ (source->numChannels, 2);
        EXPECT_EQ (source->sampleRate, 48000.0);
        EXPECT_EQ (cacheFileFor (media).existsAsFile(), c.cacheWritten) << c.name;
        if (juce::String (c.name).endsWith (".ogg"))
            continue; // lossy: length and values are the codec's
        EXPECT_EQ (source->numFrames, 5000);
        // Frame 2500 of a 5000-frame ramp is halfway, so about 0.5, and channel 1 lies 0.001
        // higher. The tolerance leaves room for 16-bit rounding.
        EXPECT_NEAR (frameValue (*source, 2500, 0), 0.5f, 1.0e-3f) << c.name;
        EXPECT_NEAR (frameValue (*source, 2500, 1), 0.501f, 1.0e-3f) << c.name;
    }
    // No partly written file may remain after a conversion.
    EXPECT_EQ (cache.findChildFiles (juce::File::findFiles, false, "*.part").size(), 0);
}

TEST_F (PcmFixture, WithoutCacheFolderConvertedMediaIsDecodedIntoMemory)
{
    const auto media = write ("d.flac", 1, 3000);
    // An empty cache file path leaves nowhere to convert to, so the samples are held in memory and
    // the source is not mapped.
    const auto source = loadPcmSource (media, {}, never);
    ASSERT_NE (source, nullptr);
    EXPECT_FALSE (source->isMapped());
    EXPECT_EQ (source->numFrames, 3000);
    EXPECT_NEAR (frameValue (*source, 1500, 0), 0.5f, 1.0e-3f);
}

TEST_F (PcmFixture, RefusesWhatItCannotHold)
{
    // 100 frames of 40 channels are tiny, so it is the channel count that gets this file refused,
    // not its size.
    const auto forty = write ("forty.wav", 40, 100);
    EXPECT_EQ (loadPcmSource (forty, {}, never), nullptr);

    // Over the decoding cap nothing is allocated, converted or left behind.
    cache.createDirectory();
    const auto flac = write ("big.flac", 2, 10000);
    // 10000 frames of 2 channels at 4 bytes a sample decode to 80000 bytes, and the cap is one
    // byte less. The decoded size counts, not the smaller size of the FLAC file.
    EXPECT_EQ (loadPcmSource (flac, cacheFileFor (flac), never, 10000 * 2 * 4 - 1), nullptr);
    EXPECT_EQ (cache.getNumberOfChildFiles (juce::File::findFiles), 0);

    const auto stopped = write ("stop.flac", 1, 10000);
    // The callback asks to stop from the first call; a stopped load gives null, not a part of the
    // audio.
    EXPECT_EQ (loadPcmSource (stopped, {}, [] { return true; }), nullptr);
}

TEST_F (PcmFixture, CraftedHeaderClaimingGigabytesIsRefusedQuickly)
{
    // A float WAV of 32 channels whose data chunk claims 4 GiB but holds 64 bytes.
    juce::MemoryOutputStream out;
    // One frame takes 32 * 32 / 8 = 128 bytes, so the 64 bytes really present are not even one
    // frame.
    const auto channels = 32, bits = 32;
    // The -1 fills the RIFF size field with its largest unsigned value. writeInt and writeShort
    // write little-endian, as RIFF needs.
    out.write ("RIFF", 4); out.writeInt (-1); out.write ("WAVE", 4);
    // The fmt chunk is 16 bytes long, and format tag 3 means floating-point samples.
    out.write ("fmt ", 4); out.writeInt (16); out.writeShort (3); out.writeShort ((short) channels);
    out.writeInt (48000); out.writeInt (48000 * channels * bits / 8); out.writeShort ((short) (channels * bits / 8));
    out.writeShort ((short) bits);
    // The claim is 4294967280 bytes, over 33 million frames of 128 bytes. The cast only keeps the
    // bit pattern.
    out.write ("data", 4); out.writeInt ((int) 0xfffffff0u);
    out.writeRepeatedByte (0, 64);
    const auto media = folder.getChildFile ("crafted.wav");
    ASSERT_TRUE (media.replaceWithData (out.getData(), out.getDataSize()));
    cache.createDirectory();

    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_EQ (loadPcmSource (media, cacheFileFor (media), never), nullptr);
    // The time limit shows that the loader does not work through the claimed length. The unsigned
    // subtraction stays right when the counter wraps.
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 2000u);
    EXPECT_EQ (cache.getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (PcmFixture, CorruptCacheFileIsDeletedAndRebuilt)
{
    cache.createDirectory();
    const auto media = write ("d.flac", 1, 4000);
    const auto cacheFile = cacheFileFor (media);
    // Written under the very name the loader looks up for this media file, so it is found first
    // and has to be rejected.
    cacheFile.replaceWithText ("RIFF garbage");
    const auto source = loadPcmSource (media, cacheFile, never);
    ASSERT_NE (source, nullptr);
    EXPECT_TRUE (source->isMapped());
    EXPECT_EQ (source->numFrames, 4000);
    // 4000 mono frames of 4 bytes are 16000 bytes; with a header, the rebuilt file must be larger
    // than that.
    EXPECT_GT (cacheFile.getSize(), 4000 * 4);
}

TEST_F (PcmFixture, CacheStartsOneJobPerFileVersionAndDropsStaleResults)
{
    MediaPcmCache pcm;
    int loaded = 0;
    // Counts deliveries, which separates one load from two when the final buffer would look the
    // same.
    pcm.onLoaded = [&loaded] { ++loaded; };
    const auto media = write ("d.flac", 1, 40000);

    pcm.request (testMediaId, media, cache);
    EXPECT_TRUE (pcm.isLoading (testMediaId));
    pcm.request (testMediaId, media, cache); // loading: no second job
    // Results come in through the message loop, so the test has to run it while it waits.
    ASSERT_TRUE (ov::test::runUntil ([&] { return pcm.get (testMediaId) != nullptr; }));
    EXPECT_EQ (loaded, 1);
    pcm.request (testMediaId, media, cache); // loaded: no second job
    EXPECT_FALSE (pcm.isLoading (testMediaId));

    // A new version replaces the pending one: the older, slower job's result arrives last and
    // must be dropped.
    ASSERT_TRUE (ov::test::writeAudioFile (media, 1, 2000000, 48000.0, ov::test::ramp (2000000)));
    // Sets clearly different modification times, 10 here and 20 below, so the versions differ in
    // time as well as in size.
    ov::test::touchLater (media, 10);
    pcm.request (testMediaId, media, cache);
    // Far shorter than the 2000000 frames before it, so this job can finish first while the older
    // one is still at work.
    ASSERT_TRUE (ov::test::writeAudioFile (media, 1, 3000, 48000.0, ov::test::ramp (3000)));
    ov::test::touchLater (media, 20);
    pcm.request (testMediaId, media, cache);
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! pcm.isLoading (testMediaId); }));
    // Both jobs have ended and posted their results; the stale one has been delivered too.
    ASSERT_TRUE (ov::test::runUntil ([&] { return pcm.getNumLoadJobs() == 0; }));
    // A finished job may have its result still waiting in the message queue; this delivers it
    // before the checks.
    ASSERT_TRUE (ov::test::runPostedMessages());
    ASSERT_NE (pcm.get (testMediaId), nullptr);
    // 3000 frames can only come from the newest version.
    EXPECT_EQ (pcm.get (testMediaId)->numFrames, 3000);
    EXPECT_EQ (loaded, 2) << "the stale result was taken as a load";
}

TEST_F (PcmFixture, FailedLoadIsNotRetriedUntilTheFileChanges)
{
    MediaPcmCache pcm;
    // 4000 mono frames decode to 16000 bytes, well over this cap, so the load must fail.
    pcm.setDecodeCap (1000);
    const auto media = write ("d.flac", 1, 4000);
    pcm.request (testMediaId, media, {});
    ASSERT_TRUE (ov::test::runUntil ([&] { return pcm.hasFailed (testMediaId); }));
    pcm.request (testMediaId, media, {});
    // The file is unchanged, so the remembered failure stands and no job starts.
    EXPECT_FALSE (pcm.isLoading (testMediaId));

    // The raised cap lets the load succeed, and the later modification time makes the file count
    // as changed.
    pcm.setDecodeCap (maxDecodedBytes);
    ov::test::touchLater (media, 5);
    pcm.request (testMediaId, media, {});
    EXPECT_TRUE (pcm.isLoading (testMediaId));
    ASSERT_TRUE (ov::test::runUntil ([&] { return pcm.get (testMediaId) != nullptr; }));

    media.deleteFile();
    pcm.request (testMediaId, media, {});
    EXPECT_EQ (pcm.get (testMediaId), nullptr) << "a missing file drops the entry";
}

TEST_F (PcmFixture, RetainOnlyAndDestructionWithJobsInFlight)
{
    // Long enough that the jobs should still be running when the cache is trimmed and destroyed.
    const auto a = write ("a.flac", 2, 400000);
    auto pcm = std::make_unique<MediaPcmCache>();
    pcm->request (testMediaId, a, cache);
    pcm->request ("22222222-2222-4333-8444-555555555555", a, cache);
    // Drops the second id while its job is in flight; it must stop counting as loading at once.
    pcm->retainOnly ({ testMediaId });
    EXPECT_TRUE (pcm->isLoading (testMediaId));
    EXPECT_FALSE (pcm->isLoading ("22222222-2222-4333-8444-555555555555"));

    // Destroyed while loading: returns promptly, and the results it posted are dropped.
    pcm->onLoaded = [] { ADD_FAILURE() << "a destroyed cache called back"; };
    const auto started = juce::Time::getMillisecondCounter();
    pcm.reset();
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 1000u);
    // Runs the message loop after the destruction, so a result posted earlier gets its chance to
    // arrive and would trip the failure above.
    ov::test::pumpFor (200);
}
