#pragma once

#include "products/lmv/audio/engine/PlayLineTransport.h"
#include "products/lmv/model/Poser.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

namespace lmv
{
/** The main product's transport state, published in a TRANSPORT tree, and the play line that shows
    the host's play positions after the configured delay. An audio host's play head drives it
    through PlayLineTransport. Message thread, except isPlaying. */
class Transport final : public PlayLineTransport
{
public:
    Transport();
    Transport (const Transport& other);
    Transport& operator= (const Transport&) = delete;
    ~Transport() override;

    juce::ValueTree getTree() const { return tree; }

    void markPlaying() override;
    void markStopped() override;
    /** Safe from any thread: reads a copy of playStatus kept beside the tree. */
    bool isPlaying() const override;

    /** A host position: shown at once while stopped, after playLineDelayMillis while playing. */
    void updatePlayLine (int barId, int pos) override;

    struct BeatPos
    {
        int barId = 0, beat = 0, tick = 0;
    };
    BeatPos getPlayLineBeatPos() const;

    void setPlayLinePoser (const Poser& poser) override;
    Poser getPlayLinePoser() const;
    void setPlayFromPoser (Poser poser);
    Poser getPlayFromPoser() const;
    Poser getCurrentPlayStartedFrom() const;

    /** A null listener is ignored; the transport removes its listeners when destroyed. */
    void addListener (juce::ValueTree::Listener* listener);

    size_t getQueuedSampleCount() const { return samples.size(); }

private:
    struct Sample
    {
        bool isNull = false;
        int barId = 0, pos = 0;
        juce::uint32 timeMillis = 0;
    };

    void setStatus (int status);

    std::deque<Sample> samples;
    juce::ValueTree tree;
    std::vector<juce::ValueTree::Listener*> listeners;
    /** Shared by copies, as the tree is. */
    std::shared_ptr<std::atomic<bool>> playing;
};
} // namespace lmv
