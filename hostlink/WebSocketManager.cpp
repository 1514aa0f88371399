#include "hostlink/WebSocketManager.h"

#include "core/NamedIdentifier.h"
#include "core/ThreadStop.h"

#include <juce_events/juce_events.h>

#include <boost/asio/io_context.hpp>

#include <chrono>

namespace comm
{
// How long shutdown waits for the host to answer the close before abandoning the connection.
static constexpr auto closeWait = std::chrono::milliseconds (2000);
constexpr utils::NamedIdentifier<"webSocketSessionToken"> sessionTokenId {};

WebSocketManager::WebSocketManager (AppState state) : WebSocketManager (std::move (state), hostPort) {}

WebSocketManager::WebSocketManager (AppState state, int portForTests)
    : juce::Thread ("WebSocketManager"), appState (std::move (state)), port (portForTests)
{
    tokenForNextSession = readStoredToken();
}

WebSocketManager::~WebSocketManager()
{
    signalThreadShouldExit();
    closeSession();
    {
        // A session started while the close was under way stops at once; none starts after this.
        std::lock_guard l (mutex);
        if (runningContext != nullptr)
            runningContext->stop();
    }
    utils::stopThreadAndWait (*this);
}

juce::String WebSocketManager::readStoredToken() const
{
    return appState.tree.getProperty (sessionTokenId, {}).toString();
}

//==============================================================================
void WebSocketManager::invoke (const juce::String& plugin, const juce::String& method, const juce::var& args, Callback callback,
                               std::optional<int> maxPendingLimit, std::optional<int> timeoutMsLimit, bool expires)
{
    // Callers take their turn for the whole request, so ids are queued in the order they were
    // given, while the shared lock is held only to number the request and to queue it.
    std::lock_guard turn (invokeOrder);
    int msgId = 0;
    {
        std::lock_guard l (mutex);
        msgId = ++lastMsgId;
    }
    // Serialised outside the lock, which the I/O thread takes for every write and reply. The frame
    // is final, so a request waiting for its session is not changed by the caller either.
    auto request = WebSocketSession::makeRequest (msgId, plugin, method, args);

    std::shared_ptr<WebSocketSession> writer;
    {
        std::lock_guard l (mutex);
        const auto taken = session ? session->invoke (request, callback, maxPendingLimit, timeoutMsLimit, expires)
                                   : WebSocketSession::Taken::no;
        if (taken == WebSocketSession::Taken::no)
            return park ({ std::move (request), std::move (callback), maxPendingLimit, timeoutMsLimit, expires });
        if (taken != WebSocketSession::Taken::yesStartWriting)
            return;
        writer = session;
    }
    // Still the caller's turn: the session's thread keeps its context until the turn is over.
    writer->startWriting();
}

void WebSocketManager::park (ParkedRequest request)
{
    parked.push_back (std::move (request));
    startThreadIfIdle();
}

void WebSocketManager::startThreadIfIdle()
{
    if (threadActive)
        return;

    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr
        && juce::MessageManager::getInstanceWithoutCreating()->isThisTheMessageThread())
        tokenForNextSession = readStoredToken();

    // A thread that has just decided to end only needs to return from run().
    waitForThreadToExit (-1);
    threadActive = true;
    startThread();
}

void WebSocketManager::invokeLimited (const juce::String& plugin, const juce::String& method, const juce::var& args, Callback callback)
{
    invoke (plugin, method, args, std::move (callback), maxPending, timeoutMs, true);
}

void WebSocketManager::invokeHandleGuestRequest()
{
    invoke ("KLE", "HandleGuestRequest", {}, {}, std::nullopt, std::nullopt, false);
}

void WebSocketManager::discardPendingReplies()
{
    std::lock_guard l (mutex);
    if (session)
        session->discardPendingReplies();
}

void WebSocketManager::closeSession()
{
    std::shared_future<void> closed;
    {
        // The session is reached only under the lock: its I/O context lives while the manager holds
        // it, and the session must end on the manager's thread, before that context goes.
        std::lock_guard l (mutex);
        if (session == nullptr)
            return;
        session->close();
        closed = sessionClosed;
    }

    if (closed.wait_for (closeWait) == std::future_status::ready)
        return;

    // A host that never answers the close (or a reconnect still waiting) would keep the thread forever.
    juce::Logger::writeToLog ("Host link: the host did not answer the close; abandoning the connection");
    {
        std::lock_guard l (mutex);
        if (runningContext != nullptr)
            runningContext->stop();
    }
    closed.wait_for (closeWait);
}

//==============================================================================
void WebSocketManager::run()
{
    for (;;)
    {
        runOneSession();

        std::lock_guard l (mutex);
        if (parked.empty() || threadShouldExit())
        {
            threadActive = false;
            return;
        }
    }
}

void WebSocketManager::runOneSession()
{
    // Only this thread runs the context, so the completions it makes itself skip the scheduler's lock.
    boost::asio::io_context ioContext (1);
    auto newSession = std::make_shared<WebSocketSession> (ioContext);
    {
        std::lock_guard l (mutex);
        newSession->setMutex (&mutex);
        newSession->setSessionTokenQuietly (tokenForNextSession);
        newSession->onSessionTokenChanged = [this] (juce::String token) { handleSessionTokenChanged (std::move (token)); };
        for (auto& request : parked)
            newSession->invoke (request.request, request.callback, request.maxPending, request.timeoutMs, request.expires);
        parked.clear();
        sessionClosed = newSession->getClosedFuture().share();
        runningContext = &ioContext;
        session = newSession;
        if (threadShouldExit())
            ioContext.stop();
    }

    newSession->run ("127.0.0.1", juce::String (port));
    newSession.reset();
    ioContext.run();

    {
        std::lock_guard l (mutex);
        session.reset();
        runningContext = nullptr;
    }
    // A request queued just before the context ran out may still be posting its write step to it
    // (and let go of the session last): waiting for the callers' turn lets it finish.
    std::lock_guard turn (invokeOrder);
    // Leaving this scope destroys the context and with it any handler still holding the session.
}

void WebSocketManager::handleSessionTokenChanged (juce::String token)
{
    {
        std::lock_guard l (mutex);
        tokenForNextSession = token;
    }
    auto tree = appState.tree;
    juce::MessageManager::callAsync ([tree, token]() mutable { tree.setProperty (sessionTokenId, token, nullptr); });
}
} // namespace comm
