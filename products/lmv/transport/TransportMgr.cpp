/*
 * Turns play, stop and scrub commands into transport state changes, polling and actions for the
 * host. The local transport changes first and the request goes out last, so the state does not
 * wait for a reply. Replies come back through the updater's weak reference. In the audio plug-in
 * shell there is no polling, and a stop changes only local state. Each stop sent to the host also
 * starts a short chain of repeats, tied to a generation number that a later stop or the destructor
 * makes out of date.
 */
#include "products/lmv/transport/TransportMgr.h"

#include "products/lmv/model/HostPayloads.h"

#include "core/CallNoSoonerThan.h"

namespace lmv
{
TransportMgr::TransportMgr (IProductActionSender& senderToUse, std::function<KitShellKind()> kind, Transport& transportToUse)
    : sender (senderToUse), transport (&transportToUse), shellKind (std::move (kind)), updater (senderToUse, transportToUse)
{
}

TransportMgr::~TransportMgr()
{
    updater.stop();
    stopGeneration->fetch_add (1);
}

void TransportMgr::sendPlay() { startPlay (actions::Transport::play, std::nullopt); }

void TransportMgr::sendPlayFrom (Poser position) { startPlay (actions::Transport::playFrom, position); }

void TransportMgr::startPlay (actions::Transport::Cmd kind, std::optional<Poser> position)
{
    // Must come before the updater starts, because its poll loop ends at once if the transport
    // does not read as playing.
    transport->markPlaying();
    if (! isAudioPluginShell())
        updater.start();
    sendTransportWs (kind, position);
}

void TransportMgr::sendStop()
{
    transport->markStopped();
    updater.stop();
    if (isAudioPluginShell())
        return;
    // fetch_add returns the old value, so adding 1 gives the number just stored: 4 becomes 5, and
    // 5 is passed on. Repeats that still carry 4 no longer match and do nothing.
    scheduleStopResendTimers (stopGeneration->fetch_add (1) + 1, 1);
    sendTransportWs (actions::Transport::stop);
}

void TransportMgr::scheduleStopResendTimers (int generation, int attempt)
{
    // The weak pointer does not keep the counter alive. The raw this is used only after the
    // generation has matched.
    utils::callNoSoonerThan (stopResendDelayMs, [this, generation, attempt, alive = std::weak_ptr (stopGeneration)] {
        // The manager's destructor moves the generation on, so a live generation means a live manager.
        if (const auto current = alive.lock(); current != nullptr && current->load() == generation)
            runStopResend (generation, attempt);
    });
}

void TransportMgr::runStopResend (int generation, int attempt)
{
    // A play started in the meantime ends the chain here. Otherwise attempt 1 sends and schedules
    // attempt 2, which sends and schedules nothing, so one stop goes out up to three times: at
    // once, then after about 200 and 400 ms.
    if (stopGeneration->load() != generation || transport->isPlaying() || attempt > stopResendCount)
        return;
    resendStopToHost();
    if (attempt < stopResendCount)
        scheduleStopResendTimers (generation, attempt + 1);
}

void TransportMgr::resendStopToHost() { sendTransportWs (actions::Transport::stop); }

void TransportMgr::sendTransportWs (actions::Transport::Cmd kind, std::optional<Poser> position)
{
    // The member is reset first, so no arguments or callback of the previous command carry over.
    transportAction = actions::Transport();
    transportAction.setArgs (encodeTransportArgs (kind, position));
    transportAction.setCallback ([self = updater.getWeakSelf()] (juce::var reply) {
        if (auto* live = self.get())
            live->handleTransportReply (reply);
    });
    sender.sendAction (transportAction, false);
}

void TransportMgr::scrubPlayLineTo (Poser position)
{
    transport->setPlayFromPoser (position);
    // Stopped before the play line is set below, so a position that arrives afterwards is shown at
    // once and not queued.
    transport->markStopped();
    updater.stop();
    transport->setPlayLinePoser (position);

    auto args = std::make_unique<juce::DynamicObject>();
    // Bar 5 at position 128 is sent as "5,128".
    args->setProperty ("dataStr", juce::String (position.barId) + "," + juce::String (position.pos));
    playLineAction = actions::SetPlayLinePos();
    // The var takes over the released object by reference counting, so nothing here deletes it.
    playLineAction.setArgs (juce::var (args.release()));
    playLineAction.setCallback ([self = updater.getWeakSelf()] (juce::var reply) {
        auto* live = self.get();
        // A plain false carries no position and is dropped; other replies take the normal path.
        if (live != nullptr && ! (reply.isBool() && ! (bool) reply))
            live->handleTransportReply (reply);
    });
    sender.sendAction (playLineAction, false);
}

void TransportMgr::stopPlayLinePoll() { updater.stop(); }

void TransportMgr::resumePlayLinePollIfPlaying()
{
    // Undoes stopPlayLinePoll only if play is still on, so a stop made in between is respected.
    if (! isAudioPluginShell() && transport->isPlaying())
        updater.start();
}
} // namespace lmv
