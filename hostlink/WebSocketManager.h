#pragma once

#include "core/AppState.h"
#include "hostlink/WebSocketSession.h"

#include <juce_core/juce_core.h>

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

namespace comm
{
/** Runs the WebSocket session on a thread of its own, started by the first request that finds no
    session, and numbers every request. Its public operations are called from the message thread
    (invoke also from other kit threads). */
class WebSocketManager : public juce::Thread
{
public:
    using Callback = WebSocketSession::Callback;

    /** The host's WebSocket port. */
    static constexpr int hostPort = 1898;

    explicit WebSocketManager (AppState state);
    /** Connects to another local port; only tests use this, to reach a server of their own. */
    WebSocketManager (AppState state, int portForTests);
    ~WebSocketManager() override;

    void invoke (const juce::String& plugin, const juce::String& method, const juce::var& args, Callback callback,
                 std::optional<int> maxPendingLimit, std::optional<int> timeoutMsLimit, bool expires);
    /** A request that is dropped while two limited replies are awaited and forgotten after 750 ms. */
    void invokeLimited (const juce::String& plugin, const juce::String& method, const juce::var& args, Callback callback);
    /** Asks the companion to read the guest outbox. */
    void invokeHandleGuestRequest();
    /** Forgets the expired replies and all limited ones; their callbacks never run. */
    void discardPendingReplies();
    /** Closes the connection with code 1000 and waits (boundedly) until the session has gone. */
    void closeSession();

    void run() override;

private:
    struct ParkedRequest
    {
        WebSocketSession::PendingInvoke request;
        Callback callback;
        std::optional<int> maxPending, timeoutMs;
        bool expires = false;
    };

    void park (ParkedRequest request);
    void startThreadIfIdle();
    void runOneSession();
    void handleSessionTokenChanged (juce::String token);
    juce::String readStoredToken() const;

    std::shared_ptr<WebSocketSession> session;
    std::deque<ParkedRequest> parked;
    std::recursive_mutex mutex;
    /** Held by a caller through its whole invoke, and by the session's thread before it destroys
        a context a caller may still be posting to; the I/O thread's handlers never take it. */
    std::mutex invokeOrder;
    int lastMsgId = 0;
    int maxPending = 2;
    int timeoutMs = 750;
    AppState appState;
    const int port;
    /** The token the next session starts with; read from the state tree on the message thread. */
    juce::String tokenForNextSession;
    boost::asio::io_context* runningContext = nullptr;
    std::shared_future<void> sessionClosed;
    bool threadActive = false;
};
} // namespace comm
