#pragma once

#include "products/lmv/audio/engine/PlayLineTransport.h"
#include "products/lmv/model/Score.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace lmv
{
/** Lets the product's transport follow an audio host's play head: the audio thread stores the
    latest position and playing flag in atomics, and the message thread applies the latest one
    (notifications coalesce). The first notification of a stopped host changes nothing.
    Posting a message takes the message queue's lock, so the audio thread only raises a flag,
    which a message-thread timer picks up. */
class VstPlayHeadTransportSync : private juce::Timer
{
public:
    VstPlayHeadTransportSync (Score* score, PlayLineTransport* transport);
    ~VstPlayHeadTransportSync() override;

    /** Audio thread, once per block. */
    void onPlayHead (juce::AudioPlayHead* playHead) noexcept;
    /** Message thread: applies the latest position now (what the timer does when a new one came). */
    void applyLatest();

private:
    void timerCallback() override;

    Score* score;
    PlayLineTransport* transport;
    std::atomic<double> ppqPosition { 0.0 };
    std::atomic<bool> playing { false };
    std::atomic<bool> hasPosition { false };
    std::atomic<bool> fresh { false };
    bool haveLastPlaying = false;
    bool lastPlaying = false;
};
} // namespace lmv
