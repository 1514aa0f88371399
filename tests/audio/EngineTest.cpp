// Playback engine: graph rebuilds, clamps, rendering, mute and solo, play-head sync, offline render.
#include "products/lmv/audio/engine/AudioRenderHarness.h"
#include "products/lmv/audio/engine/VstPlayHeadTransportSync.h"
#include "tests/audio/EngineFixture.h"

using namespace lmv;
using ov::test::EngineFixture;

TEST_F (EngineFixture, RebuildsOnlyForChangesThatShapeTheGraph)
{
    const auto id = addMedia ("a.wav");
    auto clip = addClip (id);
    ASSERT_TRUE (waitForClips (1));

    struct Case { const char* what; std::function<void()> change; bool rebuilds; };
    // The cases run in order on one score and their changes stay in place. Removing the clip has
    // to come last, since earlier cases write to that clip and a clip outside the score would no
    // longer reach the engine.
    const Case cases[] = {
        { "clip selected", [&] { clip.setProperty (sid::selected, true, nullptr); }, false },
        { "track name", [&] { track.getTree().setProperty (sid::name, "Other", nullptr); }, false },
        { "score title", [&] { score.getTree().setProperty ("title", "x", nullptr); }, false },
        { "clip gain", [&] { clip.setProperty (sid::gain, 0.5, nullptr); }, true },
        { "media status to another text", [&] { registry().findItem (id)->getTree().setProperty (sid::status, "Missing", nullptr); }, true },
        { "track mute", [&] { track.getTree().setProperty (sid::mute, true, nullptr); }, true },
        { "track solo", [&] { track.getTree().setProperty (sid::solo, true, nullptr); }, true },
        { "clip removed", [&] { track.removeClip (clip); }, true },
    };
    // A change that shapes the graph posts its rebuild at once; every load has ended and its
    // rebuild has run before the next change.
    const auto settle = [this]
    {
        return ov::test::runUntil ([this] { return engine->getPcmCache().getNumLoadJobs() == 0; }) && ov::test::runPostedMessages();
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (settle()) << c.what;
        const auto before = engine->getRebuildCount();
        c.change();
        ASSERT_TRUE (settle()) << c.what;
        // Only an increase is asked for, not an increase of one, so a change may cause more than
        // one rebuild.
        EXPECT_EQ (engine->getRebuildCount() > before, c.rebuilds) << c.what;
    }
}

TEST_F (EngineFixture, ClampsOffsetsAndLengths)
{
    const auto id = addMedia ("a.wav", 1, 1000);
    struct Case { juce::int64 offset, length; bool kept; juce::int64 offsetInGraph, lengthInGraph; };
    // The media has 1000 frames. A negative offset becomes 0, and a length of 0 or less means the
    // rest of the media: from offset 10 that is 1000 - 10 = 990. A length of 991 is cut to the
    // same 990. Offset 999 still leaves one frame, while offset 1000 leaves none and the clip is
    // dropped.
    const Case cases[] = {
        { -5, 100, true, 0, 100 },
        { 10, 0, true, 10, 990 },
        { 10, -3, true, 10, 990 },
        { 10, 991, true, 10, 990 },
        { 10, 990, true, 10, 990 },
        { 999, 0, true, 999, 1 },
        { 1000, 0, false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        addClip (id, 0, 100, c.offset, c.length);
        ov::test::runUntil ([&] { return engine->getPcmCache().get (id) != nullptr; });
        // Rebuilding directly makes the graph current for the checks below. Waiting for a clip
        // count would not do: for the dropped clip the expected count is 0, which also holds
        // before any rebuild.
        engine->rebuildGraph();
        const auto& clips = engine->getGraph().clips;
        ASSERT_EQ (clips.size(), c.kept ? 1u : 0u) << c.offset;
        if (c.kept)
        {
            EXPECT_EQ (clips[0].sourceOffsetSamples, c.offsetInGraph) << c.offset << "/" << c.length;
            EXPECT_EQ (clips[0].sourceLengthSamples, c.lengthInGraph) << c.offset << "/" << c.length;
        }
        // The next case expects its own clip alone in the graph.
        track.getTree().removeAllChildren (nullptr);
    }
}

TEST_F (EngineFixture, RampClipReadsTheMappedSourceFrame)
{
    addClip (addMedia ("ramp.wav"), 0, 1000, 0, 48000);
    ASSERT_TRUE (waitForClips (1));
    // The clip spreads 48000 frames over 1000 ticks, 48 frames a tick, so tick 500 reads frame
    // 24000 and tick 250.5 frame 12024. The end is exclusive: tick 1000 is already silent.
    EXPECT_FLOAT_EQ (renderAt (500.0).getSample (0, 0), 24000.0f / 48000.0f);
    EXPECT_NEAR (renderAt (250.5).getSample (0, 0), 12024.0f / 48000.0f, 1.0e-6f) << "interpolated";
    EXPECT_EQ (renderAt (1000.0).getSample (0, 0), 0.0f) << "the clip has ended";
    EXPECT_EQ (renderAt (-1.0).getSample (0, 0), 0.0f) << "before the clip";
}

TEST_F (EngineFixture, MapsSourceChannelsOntoTheOutput)
{
    addClip (addMedia ("stereo.wav", 2), 0, 1000, 0, 48000);
    ASSERT_TRUE (waitForClips (1));
    // Output 0 takes source channel 0, and outputs past the last source channel repeat that last
    // one, so channels 1 to 3 all hold 0.25. Mono output is not a mix, which would give 0.375
    // here.
    const auto four = renderAt (500.0, 4);
    EXPECT_FLOAT_EQ (four.getSample (0, 0), 0.5f);
    for (int c = 1; c < 4; ++c)
        EXPECT_FLOAT_EQ (four.getSample (c, 0), 0.25f) << c;
    EXPECT_FLOAT_EQ (renderAt (500.0, 1).getSample (0, 0), 0.5f) << "mono output hears the first channel";
}

TEST_F (EngineFixture, WholeBlocksMatchTheSourceFramesAtEveryRateAndFormat)
{
    // Frames per output sample = sourceLength / length * 256 * 2 / 48000: 0.2 (slow), 1 (one to one)
    // and 3 (a 512-sample block reads over 1500 frames); blocks start before, inside and near the
    // end of the clip. Every sample must be the interpolation of the two source frames as
    // readFrame gives them, bit for bit.
    struct Case { const char* file; int bits, channels, outputs, length; juce::int64 sourceLength; double startTick; };
    // At 48 kHz and 120 BPM, 93.75 samples make a tick. The block from tick -3 is therefore silent
    // up to sample 281 and sounds from 282, and the one from tick 496 sounds for 375 samples
    // before its clip ends at tick 500. The block from tick 490 stays inside its clip throughout.
    const Case cases[] = {
        { "f32.wav", 32, 1, 1, 1000, 18750, 0.0 },
        { "i16.wav", 16, 2, 2, 500, 46875, 490.0 },
        { "i24.wav", 24, 2, 3, 100, 28125, 2.5 },
        { "u8.wav", 8, 1, 2, 100, 28125, -3.0 },
        { "i16.aif", 16, 2, 2, 100, 28125, 2.5 },
        { "i16-late.wav", 16, 2, 1, 500, 46875, 496.0 },
    };
    for (const auto& c : cases)
    {
        const auto id = addMedia (c.file, c.channels, 48000, c.bits);
        // Offset 7 and gain 0.75 make sure that neither is ignored. The longest source range ends
        // at frame 46882, so the frame after the one read always exists in the 48000-frame media.
        auto clip = addClip (id, 0, c.length, 7, c.sourceLength, 0.75f);
        ASSERT_TRUE (waitForClips (1)) << c.file;
        const auto source = engine->getPcmCache().get (id);
        ASSERT_NE (source, nullptr) << c.file;
        ASSERT_TRUE (source->isMapped()) << c.file;

        const auto block = renderAt (c.startTick, c.outputs, 512);
        const auto ticksPerSample = 2.0 * 256.0 / 48000.0;
        int heard = 0;
        for (int i = 0; i < 512; ++i)
        {
            const auto tick = c.startTick + (double) i * ticksPerSample;
            // Starts as zeros, so samples outside the clip are compared with silence.
            float expected[PcmSource::maxChannels] {};
            if (tick >= 0.0 && tick < (double) c.length)
            {
                // The samples are compared for exact equality, so the order of these operations
                // matters: a rearranged formula can round differently. For i16.wav at tick 490 it
                // gives 7 + 46875 * 490 / 500 = 45944.5, that is p = 45944 and f = 0.5.
                const auto at = 7.0 + (double) c.sourceLength * tick / (double) c.length;
                const auto p = (juce::int64) at;
                const auto f = (float) (at - (double) p);
                float a[PcmSource::maxChannels], b[PcmSource::maxChannels];
                source->readFrame (p, a);
                source->readFrame (p + 1, b);
                for (int ch = 0; ch < c.outputs; ++ch)
                {
                    // Follows the channel rule of the engine: with two source channels and three
                    // outputs, output 2 reads channel 1.
                    const auto sc = juce::jmin (ch, c.channels - 1);
                    expected[ch] = ((b[sc] - a[sc]) * f + a[sc]) * 0.75f;
                }
                ++heard;
            }
            for (int ch = 0; ch < c.outputs; ++ch)
                ASSERT_EQ (block.getSample (ch, i), expected[ch]) << c.file << " sample " << i << " channel " << ch;
        }
        // Guards against a case whose block misses the clip and so compares nothing but zeros.
        EXPECT_GT (heard, 0) << c.file;
        track.removeClip (clip);
        // The old clip must have left the graph, or the next case's wait for one clip would end at
        // once on it.
        ASSERT_TRUE (waitForClips (0)) << c.file;
    }
}

TEST_F (EngineFixture, OverlappingClipsAddAndGainScales)
{
    const auto id = addMedia ("a.wav");
    addClip (id, 0, 1000, 0, 48000, 1.0f);
    addClip (id, 400, 200, 0, 48000, 0.5f); // at tick 500: half way, source frame 24000
    ASSERT_TRUE (waitForClips (2));
    EXPECT_EQ (engine->getGraph().sources.size(), 1u) << "one source per media id";
    // Both clips are half way through at tick 500 and read frame 24000, which holds 0.5. The first
    // adds 0.5 and the second, at half gain, 0.25: 0.75 in all.
    EXPECT_FLOAT_EQ (renderAt (500.0).getSample (0, 0), 0.5f + 0.5f * 0.5f);
}

TEST_F (EngineFixture, SilentCasesLeaveTheBufferUntouched)
{
    const auto one = addMedia ("one.wav", 1, 1);
    const auto id = addMedia ("a.wav");
    addClip (one, 0, 1000, 0, 1);
    ASSERT_TRUE (ov::test::runUntil ([&] { return engine->getPcmCache().get (one) != nullptr; }));
    engine->rebuildGraph();

    struct Case { const char* what; std::function<void (AudioPlaybackEngine&, juce::AudioBuffer<float>&)> run; };
    // Playing and positioned, but without a tempo. A FixedHead whose info is left unset reports no
    // position at all.
    juce::AudioPlayHead::PositionInfo noTempo;
    noTempo.setIsPlaying (true);
    noTempo.setPpqPosition (500.0 / 256.0);
    struct FixedHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> info;
        juce::Optional<PositionInfo> getPosition() const override { return info; }
    };
    const Case cases[] = {
        { "one-frame source", [] (auto& e, auto& b) { ScriptedPlayHead h (120.0, 500.0 / 256.0, true); e.render (b, &h); } },
        { "stopped", [] (auto& e, auto& b) { ScriptedPlayHead h (120.0, 500.0 / 256.0, false); e.render (b, &h); } },
        { "no play head", [] (auto& e, auto& b) { e.render (b, nullptr); } },
        { "no tempo", [&noTempo] (auto& e, auto& b) { FixedHead h; h.info = noTempo; e.render (b, &h); } },
        { "no position", [] (auto& e, auto& b) { FixedHead h; e.render (b, &h); } },
        { "tempo 0", [] (auto& e, auto& b) { ScriptedPlayHead h (0.0, 500.0 / 256.0, true); e.render (b, &h); } },
    };
    engine->prepare (48000.0, 16);
    addClip (id, 5000, 1000); // playable, but far from tick 500
    ASSERT_TRUE (waitForClips (2));
    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> buffer (2, 16);
        // A fill of 7 instead of 0 also shows a render that clears the buffer, which silence could
        // not.
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 7.0f, 16);
        c.run (*engine, buffer);
        EXPECT_EQ (buffer.getSample (0, 0), 7.0f) << c.what;
        EXPECT_EQ (buffer.getSample (1, 15), 7.0f) << c.what;
    }

    // Before prepare nothing plays, even over a clip.
    AudioPlaybackEngine fresh (score);
    // The second engine must hold both clips first, so that its silence comes from the missing
    // prepare and not from an empty graph.
    ASSERT_TRUE (ov::test::runUntil ([&] { return fresh.getGraph().clips.size() == 2; }));
    juce::AudioBuffer<float> buffer (1, 1);
    buffer.clear();
    // Tick 5500 is half way through the clip at 5000, where a prepared engine would give 0.5.
    ScriptedPlayHead h (120.0, 5500.0 / 256.0, true);
    fresh.render (buffer, &h);
    EXPECT_EQ (buffer.getSample (0, 0), 0.0f);
}

TEST_F (EngineFixture, OnlyOkMediaIsPlayedAndAStatusChangeBringsItIn)
{
    const auto id = addMedia ("a.wav");
    auto item = registry().findItem (id)->getTree();
    item.setProperty (sid::status, "Missing", nullptr);
    addClip (id);
    // Loading and the posted rebuild have to be over before the graph is checked; otherwise it
    // could be empty only because nothing had been built yet.
    ASSERT_TRUE (ov::test::runUntil ([this] { return engine->getPcmCache().getNumLoadJobs() == 0; }));
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_TRUE (engine->getGraph().clips.empty());
    item.setProperty (sid::status, "Ok", nullptr);
    // There is no rebuildGraph call here: the status change itself has to bring about the rebuild.
    EXPECT_TRUE (waitForClips (1));
}

TEST_F (EngineFixture, MuteAndSoloDecideWhichTracksPlay)
{
    const auto id = addMedia ("a.wav");
    Track other (score.addAudioTrack ("Other"));
    addClip (id, 0, 1000, 0, 48000, 1.0f);
    other.addClip (id, 0, 1000, 0, 48000, 2.0f);
    ASSERT_TRUE (waitForClips (2));

    struct Case { bool muteA, soloA, muteB, soloB; float expected; };
    // The gains make the tracks tell apart: at tick 500 the first gives 0.5 and the second 1.0, so
    // 1.5 means both play. One solo silences every track without solo, and mute wins over solo:
    // with the first track both muted and soloed, the result is 0.
    const Case cases[] = {
        { false, false, false, false, 1.5f }, { true, false, false, false, 1.0f }, { false, false, true, false, 0.5f },
        { false, true, false, false, 0.5f },  { false, true, false, true, 1.5f },  { true, true, false, false, 0.0f },
        { false, false, false, true, 1.0f },
    };
    for (const auto& c : cases)
    {
        // All four flags are written for each case, so nothing carries over from the one before.
        track.getTree().setProperty (sid::mute, c.muteA, nullptr);
        track.getTree().setProperty (sid::solo, c.soloA, nullptr);
        other.getTree().setProperty (sid::mute, c.muteB, nullptr);
        other.getTree().setProperty (sid::solo, c.soloB, nullptr);
        engine->rebuildGraph();
        EXPECT_FLOAT_EQ (renderAt (500.0).getSample (0, 0), c.expected)
            << c.muteA << c.soloA << c.muteB << c.soloB;
    }
}

TEST_F (EngineFixture, OfflineRenderWritesAWavFileToListenTo)
{
    addClip (addMedia ("a.wav", 2), 256, 1024, 0, 48000, 0.8f);
    ASSERT_TRUE (waitForClips (1));
    const auto file = ov::test::snapshotFolder().getChildFile ("engine-offline-render.wav");
    ScriptedPlayHead head (120.0, 0.0, true);
    ASSERT_TRUE (AudioRenderHarness::renderToWav (*engine, head, {}, 200, file)); // about 2 s
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    // 200 blocks of 512 samples are 102400 frames, about 2.13 s at 48 kHz. The clip would last
    // until 2.5 s, so the file ends while it still sounds.
    EXPECT_EQ (reader->lengthInSamples, 200 * 512);
    // Tick 256 is quarter note 1: at 120 BPM, 0.5 s; the clip's 1024 ticks last 2 s.
    juce::AudioBuffer<float> check (2, 3);
    // Frame 24000 is 0.5 s, the clip's first. Reading from 23999 gives the last silent frame, then
    // source frames 0 and 0.5.
    reader->read (&check, 0, 3, 23999, true, true);
    EXPECT_EQ (check.getSample (0, 0), 0.0f);
    EXPECT_FLOAT_EQ (check.getSample (0, 1), 0.0f) << "source frame 0 holds 0";
    // Half a source frame per output sample: frame 0.5 lies between 0 and 1 / 48000.
    EXPECT_NEAR (check.getSample (0, 2), 0.8f * 0.5f / 48000.0f, 1.0e-7f);
    EXPECT_FLOAT_EQ (check.getSample (1, 2), 0.8f * 0.25f);
}

namespace
{
/** Records what the sync does to the transport. */
struct RecordingTransport : PlayLineTransport
{
    bool playing = false;
    std::optional<Poser> playLine;
    // One list for all calls, so a test can check their order as well as their arguments.
    juce::StringArray calls;

    bool isPlaying() const override { return playing; }
    // Keeping the flag up to date lets the sync see the effect of its own earlier calls through
    // isPlaying.
    void markPlaying() override { playing = true; calls.add ("playing"); }
    void markStopped() override { playing = false; calls.add ("stopped"); }
    void setPlayLinePoser (const Poser& p) override { playLine = p; calls.add ("set " + p.toString()); }
    void updatePlayLine (int barId, int ticks) override { calls.add ("update " + juce::String (barId) + "," + juce::String (ticks)); }
};
} // namespace

TEST (PlayHeadSync, FollowsTheHostTransport)
{
    Score score { juce::ValueTree (sid::SCORE) };
    for (int bar = 1; bar <= 3; ++bar)
    {
        score.getOrCreateBar (bar);
        // A quarter note has 256 ticks, so each bar holds four and bar 2 starts at quarter note 4.
        score.setBarLength (bar, 1024);
    }
    RecordingTransport transport;
    VstPlayHeadTransportSync sync (&score, &transport);
    // 2.001953125 quarter notes are 512.5 ticks, which the expected calls round up to 513.
    ScriptedPlayHead head (120.0, 2.001953125, false);

    sync.onPlayHead (&head);
    sync.applyLatest();
    EXPECT_TRUE (transport.calls.isEmpty()) << "the first notification of a stopped host sets nothing";

    head.setPlaying (true);
    sync.onPlayHead (&head);
    sync.applyLatest();
    // The play line is set before the transport is marked as playing, and updated after that.
    EXPECT_EQ (transport.calls.joinIntoString ("|"), "set 1,513|playing|update 1,513");

    head.setPpq (5.0);
    sync.onPlayHead (&head);
    head.setPpq (4.0 + 1.0 / 256.0); // coalesced: only the latest is applied
    sync.onPlayHead (&head);
    // applyLatest is not called here: the sync has to apply the position by itself while messages
    // are pumped. Quarter note 5 would have given "update 2,256"; the later position is tick 1025,
    // one tick into bar 2.
    ASSERT_TRUE (ov::test::runUntil ([&] { return transport.calls.size() == 4; }));
    EXPECT_EQ (transport.calls[3], "update 2,1");

    head.setPlaying (false);
    sync.onPlayHead (&head);
    sync.applyLatest();
    EXPECT_EQ (transport.calls[4], "stopped");

    struct NoPpq : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { PositionInfo i; i.setIsPlaying (true); return i; }
    } noPpq;
    // This head reports playing while the transport is stopped, so a sync that looked at the
    // playing flag alone would add a call.
    sync.onPlayHead (&noPpq);
    sync.onPlayHead (nullptr);
    sync.applyLatest();
    EXPECT_EQ (transport.calls.size(), 5) << "no quarter-note position: nothing applied";
}
