// The message thread republishes graphs about 1000 times a second while the harness's audio thread
// renders. Built with -fsanitize=thread by scripts/tsan-audio.sh, where a data race fails the run.
#include "products/lmv/audio/engine/AudioRenderHarness.h"
#include "tests/audio/EngineFixture.h"

using namespace lmv;
using ov::test::EngineFixture;

TEST_F (EngineFixture, StressRepublishWhileTheAudioThreadRenders)
{
    const auto a = addMedia ("a.wav", 2);
    const auto b = addMedia ("b.wav", 1);
    for (int i = 0; i < 8; ++i)
        addClip (i % 2 == 0 ? a : b, i * 100, 1000);
    ASSERT_TRUE (waitForClips (8));

    ScriptedPlayHead head (120.0, 0.0, true);
    AudioRenderHarness::Settings settings;
    settings.realTime = false;
    AudioRenderHarness harness (*engine, head, settings);
    harness.start();

    // About 1000 graphs a second (fewer on a loaded machine; the count, not the rate, is fixed).
    auto clip = track.getTree().getChild (0);
    for (int published = 0; published < 1500; ++published)
    {
        clip.setProperty (sid::gain, (double) (published % 10) / 10.0, nullptr);
        engine->rebuildGraph();
        if (published % 50 == 0)
            head.setPpq (0.0); // keep the play head over the clips
        juce::Thread::sleep (1);
    }
    harness.stop();
    EXPECT_GT (harness.getBlocksRendered(), 10);
    EXPECT_TRUE (ov::test::runUntil ([&] { return engine->getNumRetiredGraphs() == 0; }))
        << "graphs retired while the audio thread ran are freed once it has moved on";
}
