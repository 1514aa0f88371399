#pragma once

#include "products/lmv/audio/engine/GraphPublisher.h"
#include "products/lmv/audio/media/MediaPcmCache.h"
#include "products/lmv/model/Score.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace lmv
{
/** Renders the clips of the score's audio tracks against an audio host's play head.

    The message thread follows the score tree and rebuilds an immutable playback graph whenever
    audio tracks, clips or media change; the audio thread renders from the latest published graph
    without locking, allocating or freeing (GraphPublisher). Mute and solo of audio tracks are
    honoured: a muted track is silent, and while any audio track is soloed only soloed tracks play.

    The engine reads the product's score wrapper, which must outlive it, so that the sidecar folder
    follows the score's current file name. */
class AudioPlaybackEngine : public juce::ValueTree::Listener, private juce::AsyncUpdater, private juce::Timer
{
public:
    explicit AudioPlaybackEngine (const Score& productScore);
    ~AudioPlaybackEngine() override;

    /** Values of 0 or less keep the stored ones. */
    void prepare (double sampleRate, int maximumBlockSize);
    /** Audio thread (one at a time): adds the clips' sound for the block; the buffer is not
        cleared first. */
    void render (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* playHead) noexcept;
    /** Message thread: builds and publishes a new graph. */
    void rebuildGraph();

    /** Message thread. */
    const PlaybackGraph& getGraph() const { return publisher.current(); }
    MediaPcmCache& getPcmCache() { return pcmCache; }
    int getRebuildCount() const { return rebuildCount; }
    size_t getNumRetiredGraphs() const { return publisher.getNumRetired(); }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;
    void valueTreeParentChanged (juce::ValueTree&) override {}

private:
    class GraphBuilder;

    struct BlockTiming
    {
        double startTick, ticksPerSample;
        int numSamples;
    };

    /** Frames decoded at once; render reads runs of at most this many. */
    static constexpr int framesPerRun = 1024;

    void renderClip (const PlaybackGraph::Clip&, const PcmSource&, const BlockTiming&, juce::AudioBuffer<float>&) noexcept;

    void handleAsyncUpdate() override;
    void timerCallback() override;

    const Score& score;
    juce::ValueTree scoreTree;
    MediaPcmCache pcmCache;
    GraphPublisher publisher;
    std::atomic<double> sampleRate { 0.0 };
    std::atomic<int> maximumBlockSize { 0 };
    juce::AudioBuffer<float> sourceFrames { PcmSource::maxChannels, framesPerRun }; // render's only
    bool rebuilding = false;
    int rebuildCount = 0;

    static_assert (std::atomic<double>::is_always_lock_free);
};
} // namespace lmv
