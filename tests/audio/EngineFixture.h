#pragma once

#include "products/lmv/audio/engine/AudioPlaybackEngine.h"
#include "products/lmv/audio/engine/ScriptedPlayHead.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/Track.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** A score with one audio track and WAV media (float unless asked) whose frame f holds f / 48000 on channel 0
    (channel 1, when there is one, holds 0.25), and an engine over it. */
struct EngineFixture : ::testing::Test
{
    juce::File folder = makeUniqueTempFolder ("engine");
    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    lmv::Track track { score.addAudioTrack ("Voice") };
    std::unique_ptr<lmv::AudioPlaybackEngine> engine;

    EngineFixture()
    {
        score.fileName = folder.getChildFile ("Song.sib").getFullPathName();
        engine = std::make_unique<lmv::AudioPlaybackEngine> (score);
    }

    ~EngineFixture() override
    {
        engine.reset();
        folder.deleteRecursively();
    }

    lmv::MediaRegistry registry() { return lmv::ScoreMetaData (score.getMetaData()).getMediaRegistry(); }

    juce::String addMedia (const juce::String& name, int channels = 1, juce::int64 frames = 48000, int bits = 32)
    {
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (writeAudioFile (file, channels, frames, 48000.0, [] (int c, juce::int64 f)
                                     { return c == 0 ? (float) f / 48000.0f : 0.25f; }, bits));
        return registry().addOrFindMedia (file);
    }

    juce::ValueTree addClip (const juce::String& id, int start = 0, int length = 1000, juce::int64 offset = 0,
                             juce::int64 sourceLength = 48000, float gain = 1.0f)
    {
        return track.addClip (id, start, length, offset, sourceLength, gain);
    }

    /** Pumps until the graph holds the given number of clips. */
    bool waitForClips (size_t count)
    {
        return runUntil ([&] { return engine->getGraph().clips.size() == count; });
    }

    /** One block rendered at the tick with the playing play head at 120 BPM, 48 kHz. */
    juce::AudioBuffer<float> renderAt (double tick, int channels = 1, int samples = 1, bool playing = true)
    {
        juce::AudioBuffer<float> buffer (channels, samples);
        buffer.clear();
        lmv::ScriptedPlayHead head (120.0, tick / 256.0, playing);
        engine->prepare (48000.0, samples);
        engine->render (buffer, &head);
        return buffer;
    }
};
} // namespace ov::test
