#include "hostlink/WebSocketSession.h"

#include "hostlink/WireProtocol.h"
#include "ui/Dialogs.h"

#include <juce_events/juce_events.h>

#include <boost/asio/post.hpp>
#include <boost/beast/core/stream_traits.hpp>

#include <chrono>
#include <cstring>
#include <utility>

namespace comm
{
namespace net = boost::asio;
namespace websocket = boost::beast::websocket;
using tcp = net::ip::tcp;

static const char* const retryText = "Could not stablish connection with Sibelius. Please retry.";
static const char* const enableConnectText =
    "Could not establish connection with Sibelius.\n\n"
    "Please make sure that the Sibelius Connect feature is enabled:\n\n"
    "1. Go to File > Preferences > Input Devices\n"
    "2. Under 'Sibelius Connect', tick the checkbox and set the Network port to 1898.";

static bool isPlaybackUpdate (const juce::String& method)
{
    return method == "updatePlaybackState" || method == "updatePlaybackLinePosition";
}

// The Windows host link reacts to WSAECONNABORTED and WSAECONNRESET alike; on Linux a write into a
// connection the host has reset reports a broken pipe, which is the same event seen from the sender.
static bool isAbortOrReset (const boost::system::error_code& ec)
{
    return ec == net::error::connection_aborted || ec == net::error::connection_reset
        || ec == net::error::broken_pipe;
}

static void postMessageBox (const juce::String& text)
{
    juce::MessageManager::callAsync ([text]
    {
        // The box waits for the user while the message loop runs on, and requests made meanwhile
        // (a poll) fail the same way: one box per outage, never a stack of them.
        static bool boxShown = false;
        if (std::exchange (boxShown, true))
            return;
        gfx::showMessage (text);
        boxShown = false;
    });
}

/** Runs a reply's callback; a callback that throws harms nothing else. */
static void runReplyCallback (const WebSocketSession::Callback& callback, const juce::var& result)
{
    try
    {
        callback (result);
    }
    catch (const std::exception& e)
    {
        juce::Logger::writeToLog ("Host reply handler failed: " + juce::String (e.what()));
    }
    catch (...)
    {
        juce::Logger::writeToLog ("Host reply handler failed");
    }
}

WebSocketSession::WebSocketSession (net::io_context& context)
    : ioContext (context), ws (std::make_shared<Stream> (context)), reconnectTimer (context)
{
}

WebSocketSession::~WebSocketSession() = default;

void WebSocketSession::setMutex (std::recursive_mutex* sharedMutex)
{
    mutex = sharedMutex != nullptr ? sharedMutex : &ownMutex;
}

void WebSocketSession::setSessionTokenQuietly (const juce::String& token)
{
    sessionToken = token;
}

void WebSocketSession::setSessionToken (const juce::String& token)
{
    sessionToken = token;
    if (onSessionTokenChanged)
        onSessionTokenChanged (token);
}

std::future<void> WebSocketSession::getClosedFuture()
{
    return closedPromise.get_future();
}

template <typename Handler>
auto WebSocketSession::onThisStream (Handler handler)
{
    // Keeps the session alive for the operation; a handler of an earlier connection does nothing.
    return [self = shared_from_this(), stream = ws, handler = std::move (handler)] (auto&&... results)
    {
        if (stream == self->ws)
            handler (*self, results...);
    };
}

//==============================================================================
void WebSocketSession::run (const juce::String& hostName, const juce::String& portText)
{
    host = hostName;
    port = portText;
    readBuffer.consume (readBuffer.size());
    {
        auto l = lock();
        phase = Phase::connecting;
        reconnectPending = false;
        // A stream that has failed once reports every later error as aborted, so each connection
        // gets a new one; handlers of an earlier connection see that and do nothing.
        if (streamUsed)
            ws = std::make_shared<Stream> (ioContext);
        streamUsed = true;
        flushing = false;
        unmarkWrittenFrames();
        ws->read_message_max (wire::maxMessageBytes);
        writingPriority = writingNormal = closePending = false;
    }

    auto& socket = boost::beast::get_lowest_layer (*ws);
    ErrorCode ec;
    socket.open (tcp::v4(), ec);
    if (ec)
        return fail (ec, "connect");
    // Small frames go out at once: Nagle's algorithm would hold each behind the peer's delayed ACK.
    socket.set_option (tcp::no_delay (true), ec);

    const tcp::endpoint endpoint (net::ip::address_v4::loopback(), (unsigned short) port.getIntValue());
    socket.async_connect (endpoint, onThisStream ([] (WebSocketSession& s, const ErrorCode& e) { s.onConnect (e); }));
}

void WebSocketSession::onConnect (const ErrorCode& ec)
{
    if (ec)
        return fail (ec, "connect");
    if (phase != Phase::connecting)
        return;

    ws->async_handshake (host.toStdString(), "/", onThisStream ([] (WebSocketSession& s, const ErrorCode& e)
    {
        s.onHandshakeThenSendSibeliusIntro (e);
    }));
}

void WebSocketSession::onHandshakeThenSendSibeliusIntro (const ErrorCode& ec)
{
    if (ec)
        return fail (ec, "handshake");
    if (phase != Phase::connecting)
        return;

    auto intro = std::make_shared<const std::string> (wire::makeIntro (sessionToken));
    ws->text (true);
    ws->async_write (net::buffer (*intro), onThisStream ([intro] (WebSocketSession& s, const ErrorCode& e, std::size_t)
    {
        s.write_connect_msg_handler (e);
    }));
}

void WebSocketSession::write_connect_msg_handler (const ErrorCode& ec)
{
    if (ec)
    {
        // An intro that never reached the host leaves no token worth reconnecting with.
        if (ec != net::error::operation_aborted && phase == Phase::connecting)
            setSessionToken ({});
        return fail (ec, "write_connect_msg_handler");
    }
    if (phase != Phase::connecting || awaitingIntroReply)
        return;
    awaitingIntroReply = true;
    ws->async_read (readBuffer, onThisStream ([] (WebSocketSession& s, const ErrorCode& e, std::size_t) { s.onIntroReply (e); }));
}

std::string_view WebSocketSession::readText() const
{
    return { static_cast<const char*> (readBuffer.data().data()), readBuffer.size() };
}

void WebSocketSession::consumeReadText()
{
    readBuffer.consume (readBuffer.size());
    // A large reply's memory goes back at once rather than staying with the connection.
    if (constexpr size_t keptBytes = 64 * 1024; readBuffer.capacity() > keptBytes)
        readBuffer.shrink_to_fit();
}

void WebSocketSession::onIntroReply (const ErrorCode& ec)
{
    awaitingIntroReply = false;
    if (ec)
        return fail (ec, "read");
    if (phase != Phase::connecting)
        return;

    setSessionToken (wire::readIntroReplyToken (readText()));
    consumeReadText();

    {
        auto l = lock();
        phase = Phase::open;
    }
    runReadLoop();
    writeNextFromQueues();
}

void WebSocketSession::runReadLoop()
{
    ws->async_read (readBuffer, onThisStream ([] (WebSocketSession& self, const ErrorCode& ec, std::size_t)
    {
        if (ec == net::error::operation_aborted)
            return;

        // A host that ends the connection without a close frame (end of stream) is treated like one
        // that sends it: the session ends quietly and keeps its token, and the next request
        // connects again. The host quitting does this; nothing is left to retry, and retrying
        // against a host that has gone would only raise the connection box.
        if (ec == websocket::error::closed || ec == net::error::eof)
        {
            auto l = self.lock();
            self.phase = Phase::ended;
            ErrorCode ignored;
            boost::beast::get_lowest_layer (*self.ws).close (ignored);
            return;
        }

        if (ec == websocket::error::message_too_big)
            self.refuseAwaitedReplies();
        if (ec)
            return self.fail (ec, "read");

        // Read where it arrived: a copy of a large reply would cost as much memory again.
        self.handleIncomingMessage (self.readText());
        self.consumeReadText();
        self.runReadLoop();
    }));
}

void WebSocketSession::handleIncomingMessage (std::string_view text)
{
    const auto reply = wire::readReply (text);
    if (! reply)
        return;

    Callback callback;
    {
        auto l = lock();
        purgeExpired();
        if (auto it = pendingReplies.find (reply->msgId); it != pendingReplies.end())
        {
            callback = std::move (it->second.callback);
            pendingReplies.erase (it);
        }
    }
    if (callback)
        postReply (std::move (callback), reply->methodRes);
}

void WebSocketSession::postReply (Callback callback, juce::var result)
{
    {
        // A burst of replies wakes the message thread once, as a burst of requests wakes this thread once.
        std::lock_guard l (replyHandover->mutex);
        replyHandover->waiting.emplace_back (std::move (callback), std::move (result));
        if (std::exchange (replyHandover->deliveryPending, true))
            return;
    }
    postDelivery (replyHandover);
}

void WebSocketSession::postDelivery (const std::shared_ptr<ReplyHandover>& handover)
{
    if (juce::MessageManager::callAsync ([handover] { deliverReplies (*handover); }))
        return;
    // No message loop any more: nothing would deliver these, nor post for the next ones.
    std::lock_guard l (handover->mutex);
    handover->waiting.clear();
    handover->deliveryPending = false;
}

void WebSocketSession::deliverReplies (ReplyHandover& handover)
{
    {
        std::lock_guard l (handover.mutex);
        handover.deliveryPending = false;
    }
    for (;;)
    {
        std::pair<Callback, juce::var> reply;
        bool postNext = false;
        {
            // One at a time, in the order they came. A callback may run a nested message loop (a
            // modal box): a delivery posted before it lets the replies left run inside that loop,
            // as one message per reply would; when the loop never comes it finds nothing to do.
            std::lock_guard l (handover.mutex);
            if (handover.waiting.empty())
                return;
            reply = std::move (handover.waiting.front());
            handover.waiting.pop_front();
            postNext = ! handover.waiting.empty() && ! std::exchange (handover.deliveryPending, true);
        }
        if (postNext)
            postDelivery (handover.shared_from_this());
        runReplyCallback (reply.first, reply.second);
    }
}

void WebSocketSession::refuseAwaitedReplies()
{
    // Which request the refused message answered is unknown, and the connection ends with it: no
    // awaited reply can come any more, so each caller learns why instead of waiting in vain.
    std::unordered_map<int, PendingReply> refused;
    {
        auto l = lock();
        purgeExpired();
        refused = std::exchange (pendingReplies, {});
        expiryOrder.clear();
    }
    for (auto& [msgId, reply] : refused)
        postReply (std::move (reply.callback), wire::tooLargeRefusal());
}

//==============================================================================
WebSocketSession::PendingInvoke WebSocketSession::makeRequest (int msgId, const juce::String& plugin, const juce::String& method,
                                                              const juce::var& args)
{
    PendingInvoke request { msgId, plugin, method, {}, std::make_shared<const std::string> (wire::makeRequestFrame (msgId, plugin, method, args)) };
    if (method == "transport" && args.isObject())
        request.transportAction = args.getProperty ("transportAction", {}).toString();
    return request;
}

WebSocketSession::Taken WebSocketSession::invoke (PendingInvoke& request, Callback& callback, std::optional<int> maxPending,
                                                  std::optional<int> timeoutMs, bool expires)
{
    auto l = lock();
    purgeExpired();

    if (request.method == "transport" && callback)
    {
        if (! timeoutMs)
            timeoutMs = 3000;
        expires = true;
    }

    if (maxPending && countCountedPending() > *maxPending)
        return Taken::yes;

    return enqueue (request, callback, timeoutMs, expires, maxPending.has_value());
}

WebSocketSession::Taken WebSocketSession::enqueue (PendingInvoke& entry, Callback& callback, std::optional<int> timeoutMs, bool expires,
                                                   bool counted)
{
    // Posted work is lost once the context has run out of work, and a session that has ended for good
    // (no reconnect waiting) writes nothing more: the caller then needs a new session.
    if (ioContext.stopped() || (phase == Phase::ended && ! reconnectPending))
        return Taken::no;

    const auto msgId = entry.msgId;
    const bool playbackUpdate = isPlaybackUpdate (entry.method);
    const bool priority = playbackUpdate || entry.method == "transport";

    const auto removeFromPriority = [this] (auto&& predicate)
    {
        priorityQueue.erase (std::remove_if (priorityQueue.begin(), priorityQueue.end(), predicate), priorityQueue.end());
        // A written frame may go too (it is superseded); the written ones stay the queue's front.
        writtenPriority = (size_t) (std::find_if (priorityQueue.begin(), priorityQueue.end(), [] (const PendingInvoke& p) { return ! p.written; })
                                    - priorityQueue.begin());
    };

    if (entry.transportAction == "Stop")
    {
        dropCountedPending();
        removeFromPriority ([] (const PendingInvoke& p) { return isPlaybackUpdate (p.method); });
    }

    if (playbackUpdate)
        removeFromPriority ([] (const PendingInvoke& p) { return isPlaybackUpdate (p.method); });
    else if (entry.transportAction)
        removeFromPriority ([&entry] (const PendingInvoke& p) { return p.transportAction == entry.transportAction; });

    (priority ? priorityQueue : normalQueue).push_back (std::move (entry));

    if (callback)
    {
        PendingReply reply { std::move (callback), std::nullopt, expires, counted };
        if (timeoutMs)
            reply.deadline = juce::Time::getMillisecondCounterHiRes() + *timeoutMs;
        if (reply.expires && reply.deadline)
            expiryOrder.emplace (*reply.deadline, msgId);
        pendingReplies[msgId] = std::move (reply);
    }

    return needsWriteStep() ? Taken::yesStartWriting : Taken::yes;
}

bool WebSocketSession::needsWriteStep()
{
    // A write under way takes the next frame when it completes, and a connection that is not open
    // yet starts writing once its intro is answered; otherwise one posted step writes whatever was
    // queued before it runs. Either way a burst of requests wakes the I/O thread once at most.
    return phase == Phase::open && ! writeUnderWay() && ! std::exchange (writeStepPosted, true);
}

void WebSocketSession::startWriting()
{
    net::post (ioContext, [self = shared_from_this()] { self->writeNextFromQueues(); });
}

void WebSocketSession::writeNextFromQueues()
{
    std::optional<Outgoing> outgoing;
    {
        auto l = lock();
        // This does what a step due or posted would do; one still to run then finds nothing to start.
        writeStepPosted = false;
        outgoing = takeNextWrite();
    }
    if (outgoing)
        startWrite (std::move (*outgoing));
}

std::optional<WebSocketSession::Outgoing> WebSocketSession::takeNextWrite()
{
    if (phase != Phase::open || writeUnderWay())
        return std::nullopt;

    const auto unwritten = priorityQueue.size() - writtenPriority + normalQueue.size() - writtenNormal;
    for (const bool priority : { true, false })
    {
        // The entry stays queued until it is known to be on the socket, so a connection that fails
        // under it sends it again after reconnecting.
        if (const auto& queue = priority ? priorityQueue : normalQueue; queue.size() > (priority ? writtenPriority : writtenNormal))
        {
            const auto& entry = queue[priority ? writtenPriority : writtenNormal];
            (priority ? writingPriority : writingNormal) = true;
            return Outgoing { entry.frame, entry.msgId, priority, unwritten > 1 };
        }
    }
    return std::nullopt;
}

void WebSocketSession::startWrite (Outgoing outgoing)
{
    // A frame written during a burst completes at once, inside async_write: its completion leaves
    // the next frame here for this loop instead of nesting one call deeper per frame.
    nextWrite = std::move (outgoing);
    if (std::exchange (startingWrites, true))
        return;
    // Only this I/O thread touches the stream, so writes start without the lock that the callers'
    // threads queue requests under.
    while (nextWrite)
    {
        const auto current = std::exchange (nextWrite, std::nullopt).value();
        ws->next_layer().gather (current.moreQueued);
        ws->text (true);
        ws->async_write (net::buffer (*current.frame), onThisStream ([current] (WebSocketSession& s, const ErrorCode& ec, std::size_t)
        {
            s.onFrameWritten (ec, current.msgId, current.priority);
        }));
    }
    startingWrites = false;
}

void WebSocketSession::onFrameWritten (const ErrorCode& ec, int msgId, bool priority)
{
    {
        auto l = lock();
        (priority ? writingPriority : writingNormal) = false;
        if (ec)
            return fail (ec, "write");
        markWritten (msgId, priority);
        if (! ws->next_layer().hasUnsent())
            dropSentFrames();
    }
    continueWriting();
}

void WebSocketSession::onFlushed (const ErrorCode& ec)
{
    {
        auto l = lock();
        flushing = false;
        if (ec)
            return fail (ec, "write");
        dropSentFrames();
    }
    continueWriting();
}

void WebSocketSession::continueWriting()
{
    bool closeNext = false, flushNow = false;
    std::optional<Outgoing> next;
    {
        auto l = lock();
        purgeExpired();
        closeNext = std::exchange (closePending, false);
        if (! closeNext)
            next = takeNextWrite();
        // No frame follows the ones gathered (a later request superseded it): they go out now.
        flushNow = ! closeNext && ! next && ws->next_layer().hasUnsent();
        flushing = flushNow;
    }

    if (closeNext)
        return sendCloseFrame();
    if (next)
        return startWrite (std::move (*next));
    if (flushNow)
        ws->next_layer().async_flush (onThisStream ([] (WebSocketSession& s, const ErrorCode& ec) { s.onFlushed (ec); }));
}

void WebSocketSession::markWritten (int msgId, bool priority)
{
    // A superseded frame may have left its queue while it was written.
    auto& queue = priority ? priorityQueue : normalQueue;
    auto& written = priority ? writtenPriority : writtenNormal;
    if (written < queue.size() && queue[written].msgId == msgId)
    {
        queue[written].written = true;
        ++written;
    }
}

void WebSocketSession::dropSentFrames()
{
    priorityQueue.erase (priorityQueue.begin(), priorityQueue.begin() + (std::ptrdiff_t) writtenPriority);
    normalQueue.erase (normalQueue.begin(), normalQueue.begin() + (std::ptrdiff_t) writtenNormal);
    writtenPriority = writtenNormal = 0;
}

void WebSocketSession::unmarkWrittenFrames()
{
    for (auto* queue : { &priorityQueue, &normalQueue })
        for (auto it = queue->begin(); it != queue->end() && it->written; ++it)
            it->written = false;
    writtenPriority = writtenNormal = 0;
}

//==============================================================================
void WebSocketSession::purgeExpired()
{
    // Runs for every request, write and reply; most await no deadline, and then the clock is not read.
    if (expiryOrder.empty())
        return;
    const auto now = juce::Time::getMillisecondCounterHiRes();
    while (! expiryOrder.empty() && expiryOrder.begin()->first < now)
    {
        const auto [deadline, msgId] = *expiryOrder.begin();
        expiryOrder.erase (expiryOrder.begin());
        if (auto it = pendingReplies.find (msgId); it != pendingReplies.end() && it->second.deadline == deadline)
            pendingReplies.erase (it);
    }
}

void WebSocketSession::dropCountedPending()
{
    std::erase_if (pendingReplies, [] (const auto& item) { return item.second.counted; });
}

int WebSocketSession::countCountedPending() const
{
    return (int) std::count_if (pendingReplies.begin(), pendingReplies.end(), [] (const auto& item) { return item.second.counted; });
}

void WebSocketSession::discardPendingReplies()
{
    auto l = lock();
    purgeExpired();
    dropCountedPending();
}

//==============================================================================
void WebSocketSession::close()
{
    net::post (ioContext, [self = shared_from_this()] { self->closeNow(); });
}

void WebSocketSession::closeNow()
{
    auto l = lock();
    reconnectTimer.cancel();
    const bool wasOpen = phase == Phase::open;
    phase = Phase::closing;

    if (! wasOpen)
    {
        // Not yet open (or already ended): stop a connect, handshake or intro in progress.
        ErrorCode ignored;
        boost::beast::get_lowest_layer (*ws).close (ignored);
        return;
    }

    if (writeUnderWay())
        closePending = true;
    else
        sendCloseFrame();
}

void WebSocketSession::sendCloseFrame()
{
    // The close frame takes whatever is gathered along, ahead of it.
    ws->next_layer().gather (false);
    ws->async_close (websocket::close_code::normal, onThisStream ([] (WebSocketSession& s, const ErrorCode& ec)
    {
        if (ec)
            s.fail (ec, "close");
    }));
}

void WebSocketSession::scheduleReconnect()
{
    reconnectPending = true;
    reconnectTimer.expires_after (std::chrono::milliseconds (500));
    reconnectTimer.async_wait ([self = shared_from_this()] (const ErrorCode& ec)
    {
        if (ec || self->phase == Phase::closing)
            return;
        self->run (self->host, self->port);
    });
}

void WebSocketSession::fail (const ErrorCode& ec, const char* operation)
{
    // The caller's thread reads the phase and the reconnect flag when it queues a request.
    auto l = lock();
    // Aborted operations are the ones this session cancelled itself.
    if (ec == net::error::operation_aborted || phase == Phase::ended)
        return;
    // Once shutting down only the close itself can fail; anything else is the connection going away.
    if (phase == Phase::closing && std::strcmp (operation, "close") != 0)
        return;

    juce::Logger::writeToLog ("Host link: " + juce::String (operation) + " failed: " + juce::String (ec.message()));
    phase = Phase::ended;
    ErrorCode ignored;
    boost::beast::get_lowest_layer (*ws).close (ignored);

    if (isAbortOrReset (ec))
    {
        if (sessionToken.isNotEmpty())
        {
            setSessionToken ({});
            scheduleReconnect();
        }
        else
        {
            postMessageBox (retryText);
        }
    }
    else if (ec == net::error::connection_refused)
    {
        postMessageBox (enableConnectText);
    }

    setSessionToken ({});
}
} // namespace comm
