#pragma once

#include "core/IProductActionSender.h"
#include "products/lmv/transport/Transport.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace lmv
{
/** Asks the host for its play position about ten times a second while the transport plays, and
    writes the position replies into the transport. Posted calls and replies reach it only while it
    lives. Message thread, except the poll thread. */
class PlaybackLinePositionUpdater
{
public:
    static constexpr int pollPeriodMs = 100;

    PlaybackLinePositionUpdater (IProductActionSender& sender, Transport& transport);
    ~PlaybackLinePositionUpdater();

    /** (Re)starts polling; replies of earlier limited requests are discarded. */
    void start();
    void stop();
    bool isPolling() const;
    /** One request, sent whether or not the transport plays. Any thread. */
    void requestPosition();
    void handleTransportReply (const juce::var& reply);
    /** For reply callbacks that must not reach a destroyed updater. */
    juce::WeakReference<PlaybackLinePositionUpdater> getWeakSelf() const { return self; }

private:
    class PollThread;

    void sendPlaybackLinePositionRequest (bool fromPoll);
    void onPlaybackLinePositionResponse (const juce::var& reply);
    void applyPlaybackLinePositionReply (const juce::var& reply);

    IProductActionSender& sender;
    Transport& transport;
    std::unique_ptr<PollThread> pollThread;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PlaybackLinePositionUpdater)
    /** Made on the message thread before any poll thread runs; the poll thread only copies it. */
    juce::WeakReference<PlaybackLinePositionUpdater> self;
};
} // namespace lmv
