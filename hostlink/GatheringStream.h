#pragma once

#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace comm
{
/** The WebSocket stream's layer over the TCP socket. While the session writes a burst it gathers
    what the stream writes into one buffer and completes each such write at once; the gathered bytes
    go out with one socket write when a write arrives outside a burst (taking it along), when they
    reach gatherLimit, or on asyncFlush. A write that sends completes only once every byte before it
    is on the socket, and writes that arrive meanwhile wait behind it: one socket write at a time, in
    order. Outside a burst, with nothing gathered, writes go straight to the socket.
    Used on its executor's thread only. */
class GatheringStream
{
public:
    using Socket = boost::asio::ip::tcp::socket;
    using next_layer_type = Socket;
    using executor_type = Socket::executor_type;
    using ErrorCode = boost::system::error_code;

    /** Gathered bytes are sent once they reach this, so the peer starts on a long burst meanwhile. */
    static constexpr size_t gatherLimit = 8192;

    explicit GatheringStream (boost::asio::io_context& context) : socket (context) {}

    executor_type get_executor() noexcept { return socket.get_executor(); }
    Socket& next_layer() noexcept { return socket; }
    const Socket& next_layer() const noexcept { return socket; }

    /** Whether the writes that follow belong to a burst with more to come. A completed send ends it. */
    void gather (bool more) { gathering = more; }
    /** Bytes were accepted that are not yet all on the socket. */
    bool hasUnsent() const { return sending || ! pending.empty(); }

    template <typename Buffers, typename Token>
    auto async_write_some (const Buffers& buffers, Token&& token)
    {
        return boost::asio::async_initiate<Token, void (ErrorCode, std::size_t)> (
            [stream = this] (auto handler, const Buffers& b) { stream->startWriteSome (b, std::move (handler)); }, token, buffers);
    }

    /** Sends whatever is gathered; completes once it is all on the socket (or has failed). */
    template <typename Token>
    auto async_flush (Token&& token)
    {
        return boost::asio::async_initiate<Token, void (ErrorCode)> (
            [this] (auto handler)
            {
                gathering = false;
                if (! hasUnsent())
                    return boost::asio::post (get_executor(), boost::beast::bind_front_handler (std::move (handler), ErrorCode()));
                addWaiter (std::move (handler));
                if (! sending)
                    sendPending();
            },
            token);
    }

    template <typename Buffers, typename Token>
    auto async_read_some (const Buffers& buffers, Token&& token)
    {
        return socket.async_read_some (buffers, std::forward<Token> (token));
    }

private:
    template <typename Buffers, typename Handler>
    void startWriteSome (const Buffers& buffers, Handler handler)
    {
        const auto bytes = boost::asio::buffer_size (buffers);
        if (! gathering && ! hasUnsent())
            return socket.async_write_some (buffers, std::move (handler));

        append (buffers);
        if (gathering && ! sending && pending.size() < gatherLimit)
            return boost::asio::dispatch (boost::beast::bind_front_handler (std::move (handler), ErrorCode(), bytes));

        addWaiter ([h = std::move (handler), bytes] (ErrorCode ec) mutable { h (ec, ec ? 0 : bytes); });
        if (! sending)
            sendPending();
    }

    template <typename Buffers>
    void append (const Buffers& buffers)
    {
        for (auto it = boost::asio::buffer_sequence_begin (buffers); it != boost::asio::buffer_sequence_end (buffers); ++it)
        {
            const boost::asio::const_buffer b (*it);
            pending.append (static_cast<const char*> (b.data()), b.size());
        }
    }

    template <typename Handler>
    void addWaiter (Handler handler)
    {
        // Completion handlers may be move-only; the waiter list needs copyable functions.
        auto shared = std::make_shared<Handler> (std::move (handler));
        waiters.emplace_back ([shared] (ErrorCode ec) { (*shared) (ec); });
    }

    void sendPending();
    void onSent (const ErrorCode& ec);

    Socket socket;
    bool gathering = false;
    bool sending = false;
    std::string pending, inFlight;
    std::vector<std::function<void (ErrorCode)>> waiters;
};

/** Tearing down the layer tears down its socket (found by the WebSocket stream through ADL). */
template <typename TeardownHandler>
void async_teardown (boost::beast::role_type role, GatheringStream& stream, TeardownHandler&& handler)
{
    boost::beast::websocket::async_teardown (role, stream.next_layer(), std::forward<TeardownHandler> (handler));
}
} // namespace comm
