#pragma once

#include "hostlink/GatheringStream.h"

#include <juce_core/juce_core.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace comm
{
/** The kit's end of the host's WebSocket interface: one connection, the intro, the request queues
    and the table of awaited replies. Always owned through a shared pointer; every handler runs on
    the thread that runs its I/O context, while invoke, discardPendingReplies and close may be
    called from any thread. */
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession>
{
public:
    using Callback = std::function<void (juce::var)>;

    struct PendingInvoke
    {
        int msgId = 0;
        juce::String plugin;
        juce::String method;
        /** The "transportAction" text of a transport request whose argument is an object. */
        std::optional<juce::String> transportAction;
        /** Serialised when the request is made, so a caller that changes its argument later
            cannot change (or race with) what is sent. */
        std::shared_ptr<const std::string> frame;
        /** Written into the stream but not yet known to be on the socket. */
        bool written = false;
    };

    /** Serialises a request; takes no lock, so callers do it before they queue the request. */
    static PendingInvoke makeRequest (int msgId, const juce::String& plugin, const juce::String& method, const juce::var& args);

    struct PendingReply
    {
        Callback callback;
        std::optional<double> deadline;
        bool expires = false;
        bool counted = false;
    };

    explicit WebSocketSession (boost::asio::io_context& ioContext);
    ~WebSocketSession();

    WebSocketSession (const WebSocketSession&) = delete;
    WebSocketSession& operator= (const WebSocketSession&) = delete;

    /** Called on the I/O thread with the new token whenever it changes. */
    std::function<void (juce::String)> onSessionTokenChanged;

    /** Shares a lock with the owner; null restores the session's own lock. */
    void setMutex (std::recursive_mutex* sharedMutex);
    void setSessionTokenQuietly (const juce::String& token);

    /** Connects to 127.0.0.1 at the port; the host text is only the handshake's host field. */
    void run (const juce::String& host, const juce::String& port);

    /** What became of a request handed to invoke. */
    enum class Taken
    {
        /** Left with the caller, request and callback: the session's I/O context no longer runs,
            so the caller can hand the request to a new session. */
        no,
        /** Queued, or refused by the maxPending limit (which counts as taken). */
        yes,
        /** Queued, and the caller must call startWriting once it has released the lock. */
        yesStartWriting
    };

    /** Queues a request, taking it and its callback. */
    Taken invoke (PendingInvoke& request, Callback& callback, std::optional<int> maxPending, std::optional<int> timeoutMs, bool expires);

    /** Wakes the I/O thread to write what is queued. Called without the lock: the woken thread
        takes it at once, and would otherwise have to wait for the caller to let go of it. */
    void startWriting();

    void discardPendingReplies();

    /** Ends the connection with close code 1000 (handed to the I/O thread). */
    void close();

    /** Becomes ready (broken) when the session is destroyed. Can be taken once. */
    std::future<void> getClosedFuture();

private:
    enum class Phase { idle, connecting, open, closing, ended };
    using Lock = std::unique_lock<std::recursive_mutex>;
    using Queue = std::deque<PendingInvoke>;
    using ErrorCode = boost::system::error_code;
    using Stream = boost::beast::websocket::stream<GatheringStream>;

    Lock lock() const { return Lock (*mutex); }

    /** Wraps a completion handler of the current stream, called with the session and the results. */
    template <typename Handler>
    auto onThisStream (Handler handler);

    void onConnect (const ErrorCode& ec);
    void onHandshakeThenSendSibeliusIntro (const ErrorCode& ec);
    void write_connect_msg_handler (const ErrorCode& ec);
    void onIntroReply (const ErrorCode& ec);
    void runReadLoop();
    void handleIncomingMessage (std::string_view text);
    /** Hands a reply to the message thread, where its callback runs. */
    void postReply (Callback callback, juce::var result);
    /** Answers every awaited reply with the refusal of a message too large to read. */
    void refuseAwaitedReplies();
    Taken enqueue (PendingInvoke& request, Callback& callback, std::optional<int> timeoutMs, bool expires, bool counted);
    /** Whether a queued request needs a write step posted to the I/O thread (under the lock). */
    bool needsWriteStep();
    /** Starts writing the next queued frame; the queues are read under the lock, the write starts outside it. */
    void writeNextFromQueues();
    struct Outgoing
    {
        std::shared_ptr<const std::string> frame;
        int msgId = 0;
        bool priority = false;
        /** Another frame is queued behind this one. */
        bool moreQueued = false;
    };
    /** A frame is being written or gathered bytes flushed: the next write waits for it (under the lock). */
    bool writeUnderWay() const { return writingPriority || writingNormal || flushing; }
    /** The frame to write next, marked as being written; nothing when none may start now. Called under the lock. */
    std::optional<Outgoing> takeNextWrite();
    /** Writes the frame, and the ones that follow it when their writes complete at once. */
    void startWrite (Outgoing outgoing);
    void onFrameWritten (const ErrorCode& ec, int msgId, bool priority);
    /** Marks the frame as written: it leaves its queue once it is known to be on the socket. */
    void markWritten (int msgId, bool priority);
    /** Removes from the queues every frame written so far (under the lock). */
    void dropSentFrames();
    /** Unmarks the written frames so a new connection writes them again (under the lock). */
    void unmarkWrittenFrames();
    /** Continues after a write or a flush has completed without error. */
    void continueWriting();
    void onFlushed (const ErrorCode& ec);
    void purgeExpired();
    void dropCountedPending();
    int countCountedPending() const;
    void closeNow();
    void sendCloseFrame();
    void setSessionToken (const juce::String& token);
    void scheduleReconnect();
    void fail (const ErrorCode& ec, const char* operation);
    /** The message just read, valid until consumeReadText(). */
    std::string_view readText() const;
    void consumeReadText();

    /** Replies on their way to the message thread: those that arrive before it gets to them go in
        one message, in the order they came. Shared with that message, which may run after the
        session has gone (the session itself must end on its I/O thread). */
    struct ReplyHandover : std::enable_shared_from_this<ReplyHandover>
    {
        std::mutex mutex;
        std::deque<std::pair<Callback, juce::var>> waiting;
        /** A delivery is posted and has not started: it will find every reply queued before it. */
        bool deliveryPending = false;
    };
    std::shared_ptr<ReplyHandover> replyHandover = std::make_shared<ReplyHandover>();

    static void postDelivery (const std::shared_ptr<ReplyHandover>& handover);
    static void deliverReplies (ReplyHandover& handover);

    std::recursive_mutex ownMutex;
    std::recursive_mutex* mutex = &ownMutex;
    boost::asio::io_context& ioContext;
    /** The stream of the current connection; each handler checks it is still the one it started on. */
    std::shared_ptr<Stream> ws;
    bool streamUsed = false;
    /** The next write to start, when one completed inside startWrite (I/O thread only). */
    std::optional<Outgoing> nextWrite;
    bool startingWrites = false;
    boost::beast::flat_buffer readBuffer;
    juce::String host, port;
    bool writingPriority = false, writingNormal = false, flushing = false;
    /** How many frames at the front of each queue are written but maybe not yet on the socket. */
    size_t writtenPriority = 0, writtenNormal = 0;
    /** A write step is due or posted to the I/O thread and has not run yet (under the lock). */
    bool writeStepPosted = false;
    Queue priorityQueue, normalQueue;
    std::unordered_map<int, PendingReply> pendingReplies;
    /** Deadlines of the expiring replies, soonest first, so a purge costs only what has expired;
        an entry whose reply has gone meanwhile is skipped when its time comes. */
    std::multimap<double, int> expiryOrder;
    bool closePending = false;
    std::promise<void> closedPromise;
    juce::String sessionToken;
    bool awaitingIntroReply = false;
    boost::asio::steady_timer reconnectTimer;
    Phase phase = Phase::idle;
    bool reconnectPending = false;
};
} // namespace comm
