#pragma once

#include "core/KitShellKind.h"
#include "products/lmv/actions/LmvActions.h"
#include "products/lmv/transport/PlaybackLinePositionUpdater.h"

#include <atomic>
#include <memory>

namespace lmv
{
/** Sends the transport requests, keeps the play-line poll running while the transport plays and
    repeats a stop the host may have missed. Message thread. */
class TransportMgr
{
public:
    static constexpr int stopResendDelayMs = 200;
    static constexpr int stopResendCount = 2;

    /** shellKind is read at each use: the kit wires it only after the product is built. */
    TransportMgr (IProductActionSender& sender, std::function<KitShellKind()> shellKind, Transport& transport);
    ~TransportMgr();

    void sendPlay();
    void sendStop();
    void sendPlayFrom (Poser position);
    void scrubPlayLineTo (Poser position);

    void stopPlayLinePoll();
    void resumePlayLinePollIfPlaying();
    PlaybackLinePositionUpdater& getUpdater() { return updater; }

private:
    void startPlay (actions::Transport::Cmd kind, std::optional<Poser> position);
    void sendTransportWs (actions::Transport::Cmd kind, std::optional<Poser> position = std::nullopt);
    void scheduleStopResendTimers (int generation, int attempt);
    void runStopResend (int generation, int attempt);
    void resendStopToHost();
    bool isAudioPluginShell() const { return shellKind() == KitShellKind::audioPlugin; }

    IProductActionSender& sender;
    Transport* transport;
    const std::function<KitShellKind()> shellKind;
    PlaybackLinePositionUpdater updater;
    actions::Transport transportAction;
    actions::SetPlayLinePos playLineAction;
    /** Shared with the scheduled re-sends, which may outlive the manager. */
    std::shared_ptr<std::atomic<int>> stopGeneration = std::make_shared<std::atomic<int>> (0);
};
} // namespace lmv
