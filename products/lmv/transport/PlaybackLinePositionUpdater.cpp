/*
 * Polls the host for its play position from a background thread and applies the replies to the
 * transport. The thread only posts work: requests are sent, and replies applied, in calls posted
 * to the message thread. Each posted call and reply callback holds a weak reference and does
 * nothing once the updater is gone. The transport must be marked as playing before start, since
 * the poll loop ends as soon as it reads as stopped.
 */
#include "products/lmv/transport/PlaybackLinePositionUpdater.h"

#include "core/NamedIdentifier.h"
#include "core/ThreadStop.h"
#include "products/lmv/actions/LmvActions.h"
#include "products/lmv/model/Meter.h"
#include "products/lmv/state/ScoreIds.h"

#include <juce_events/juce_events.h>

namespace lmv
{
namespace
{
constexpr utils::NamedIdentifier<"currentPlaybackPosBar"> currentPlaybackPosBar {};
constexpr utils::NamedIdentifier<"currentPlaybackPosSr"> currentPlaybackPosSr {};
constexpr utils::NamedIdentifier<"currentMeter"> currentMeter {};
constexpr utils::NamedIdentifier<"currentTimeMillis"> currentTimeMillis {};
} // namespace

class PlaybackLinePositionUpdater::PollThread final : public juce::Thread
{
public:
    explicit PollThread (PlaybackLinePositionUpdater& owner)
        : juce::Thread ("Lumivar PlaybackLinePosition Poll Thread"), updater (owner)
    {
    }

    // A thread still running when juce::Thread's destructor starts is undefined behaviour.
    ~PollThread() override { stopThread (-1); }

    void run() override
    {
        // Runs on the poll thread and reads only the transport's atomic flag, never its tree. The
        // loop also ends by itself when the transport stops, without a call to stop.
        while (! threadShouldExit() && updater.transport.isPlaying())
        {
            updater.sendPlaybackLinePositionRequest (true);
            // Unlike a plain sleep, this wait is cut short when the thread is told to stop, so
            // stopping need not last a full period.
            wait (pollPeriodMs);
        }
    }

private:
    PlaybackLinePositionUpdater& updater;
};

PlaybackLinePositionUpdater::PlaybackLinePositionUpdater (IProductActionSender& senderToUse, Transport& transportToUse)
    : sender (senderToUse), transport (transportToUse)
{
    self = this;
}

PlaybackLinePositionUpdater::~PlaybackLinePositionUpdater() { stop(); }

void PlaybackLinePositionUpdater::start()
{
    // The old thread has to end before its object is replaced below, and before the pending
    // replies are discarded, so that it posts nothing more after that point.
    if (pollThread != nullptr && pollThread->isThreadRunning())
        utils::stopThreadAndWait (*pollThread);
    sender.discardPendingReplies();
    pollThread = std::make_unique<PollThread> (*this);
    pollThread->startThread();
}

void PlaybackLinePositionUpdater::stop()
{
    if (pollThread == nullptr)
        return;
    if (pollThread->isThreadRunning())
        utils::stopThreadAndWait (*pollThread);
    pollThread.reset();
}

// A thread that ended by itself reads as not polling, although its object stays until the next
// start or stop.
bool PlaybackLinePositionUpdater::isPolling() const { return pollThread != nullptr && pollThread->isThreadRunning(); }

void PlaybackLinePositionUpdater::requestPosition() { sendPlaybackLinePositionRequest (false); }

void PlaybackLinePositionUpdater::handleTransportReply (const juce::var& reply) { onPlaybackLinePositionResponse (reply); }

void PlaybackLinePositionUpdater::sendPlaybackLinePositionRequest (bool fromPoll)
{
    // The weak reference is only read on the message thread, where the updater is destroyed.
    juce::MessageManager::callAsync ([self = self, fromPoll] {
        auto* updater = self.get();
        // A poll request may be posted just before a stop and delivered after it, so the playing
        // state is tested again here. A request from requestPosition skips that test.
        if (updater == nullptr || (fromPoll && ! updater->transport.isPlaying()))
            return;
        actions::UpdatePlaybackLinePosition action;
        action.setCallback ([self] (juce::var reply) {
            if (auto* live = self.get())
                live->onPlaybackLinePositionResponse (reply);
        });
        // Poll requests go out as limited actions, the kind whose pending replies start discards.
        if (fromPoll)
            updater->sender.sendActionLimited (action);
        else
            updater->sender.sendAction (action, false);
    });
}

void PlaybackLinePositionUpdater::onPlaybackLinePositionResponse (const juce::var& reply)
{
    // The reply is captured by value because it is applied later, after the caller's reference may
    // have ended.
    juce::MessageManager::callAsync ([self = self, reply] {
        if (auto* updater = self.get())
            updater->applyPlaybackLinePositionReply (reply);
    });
}

void PlaybackLinePositionUpdater::applyPlaybackLinePositionReply (const juce::var& reply)
{
    if (! reply.isObject())
        return;
    auto tree = transport.getTree();
    // The meter is written before the position, so a listener that reacts to a play line moved
    // below already reads the new meter.
    if (const auto meter = reply[currentMeter]; ! meter.isVoid() && meter.toString().isNotEmpty())
        if (const auto parsed = Meter::fromString (meter.toString()))
            tree.setProperty (sid::playLineMeter, parsed->toString(), nullptr);
    // A missing bar converts to 0 and is skipped like any bar not above 0, leaving the play line
    // where it was.
    if (const int bar = reply[currentPlaybackPosBar]; bar > 0)
        transport.updatePlayLine (bar, (int) reply[currentPlaybackPosSr]);
    if (const auto time = reply[currentTimeMillis]; ! time.isVoid())
        tree.setProperty (sid::timeMillis, (int) time, nullptr);
}
} // namespace lmv
