#pragma once

#include "hostsim/connect/ConnectProtocol.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <optional>

namespace hostsim
{
/** One client of the Connect server: the upgrade, the read loop, the write queue and the
    transport faults (never answering, resets, closes, delayed replies, stray non-JSON frames).
    Lives on the server's I/O thread; requests that need the host are answered on the host's
    thread, and the connection reads its next message once the answer is back. Every pending
    operation holds it alive. */
class ConnectConnection : public std::enable_shared_from_this<ConnectConnection>
{
public:
    /** The largest message read; a larger one closes the connection with 1009 (too big) and a
        reason. Beast's own default, which the kit's requests have always fitted in. */
    static constexpr size_t maxMessageBytes = size_t { 16 } << 20;

    ConnectConnection (boost::asio::ip::tcp::socket socket, std::shared_ptr<ConnectProtocol> protocol,
                       boost::asio::io_context::executor_type hostExecutor);

    void start();
    /** Ends the connection at once (server shutdown). */
    void abort();
    /** Ends the connection once the answers already given are sent (server shutdown). */
    void closeOnceSent();

private:
    void swallowForever();
    void onUpgradeRequest (boost::beast::error_code ec);
    void onAccepted (boost::beast::error_code ec);
    void readNext();
    void onRead (boost::beast::error_code ec);
    void finish (ConnectProtocol::Handled&& handled);
    void send (JsonText&& text);
    void sendReply (ConnectProtocol::Outgoing&& reply, const FaultPlan& faults);
    void writeNext();
    void closeWhenFlushed (const boost::beast::websocket::close_reason& reason);
    void reset();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
    std::shared_ptr<ConnectProtocol> protocol;
    boost::asio::io_context::executor_type hostExecutor;
    boost::beast::flat_buffer buffer;
    boost::beast::http::request<boost::beast::http::string_body> upgrade;
    std::array<char, 1024> scratch {};
    ConnectProtocol::Peer peer;
    std::deque<JsonText> outbox;
    bool writing = false, closing = false, closeWhenSent = false;
    std::optional<boost::beast::websocket::close_reason> pendingClose;
    int received = 0;
};
} // namespace hostsim
