#pragma once

#include "products/lmv/audio/engine/AudioPlaybackEngine.h"
#include "products/lmv/audio/engine/ScriptedPlayHead.h"
#include "products/lmv/audio/engine/VstPlayHeadTransportSync.h"

namespace lmv
{
/** Stands in for an audio plug-in host, which the desktop kit does not have: a dedicated audio
    thread that prepares the engine and then, block after block, reports the scripted play head to
    the sync and renders. Also renders offline into a WAV file for listening. */
class AudioRenderHarness : private juce::Thread
{
public:
    struct Settings
    {
        double sampleRate = 48000.0;
        int blockSize = 512;
        int numChannels = 2;
        /** Wait a block's duration between blocks, as a sound card would; false renders flat out. */
        bool realTime = true;
    };

    AudioRenderHarness (AudioPlaybackEngine& engine, ScriptedPlayHead& playHead, Settings settings,
                        VstPlayHeadTransportSync* sync = nullptr);
    ~AudioRenderHarness() override;

    void start();
    void stop();
    juce::int64 getBlocksRendered() const { return blocksRendered; }

    /** Renders numBlocks blocks on the calling thread and writes them as a 32-bit float WAV. */
    static bool renderToWav (AudioPlaybackEngine& engine, ScriptedPlayHead& playHead, Settings settings,
                             int numBlocks, const juce::File& file);

private:
    void run() override;

    AudioPlaybackEngine& engine;
    ScriptedPlayHead& playHead;
    Settings settings;
    VstPlayHeadTransportSync* sync;
    std::atomic<juce::int64> blocksRendered { 0 };
};
} // namespace lmv
