#pragma once

#include "hostsim/connect/ConnectProtocol.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>

namespace hostsim
{
/** One client of the Connect server: the upgrade, the read loop, the write queue and the
    transport faults (never answering, resets, closes, delayed replies, stray non-JSON frames).
    Lives on the server's single I/O thread; every pending operation holds it alive. */
class ConnectConnection : public std::enable_shared_from_this<ConnectConnection>
{
public:
    ConnectConnection (boost::asio::ip::tcp::socket socket, std::shared_ptr<ConnectProtocol> protocol);

    void start();
    /** Ends the connection at once (server shutdown). */
    void abort();

private:
    void swallowForever();
    void onUpgradeRequest (boost::beast::error_code ec);
    void onAccepted (boost::beast::error_code ec);
    void readNext();
    void onRead (boost::beast::error_code ec);
    void send (JsonText&& text);
    void sendReply (ConnectProtocol::Outgoing&& reply, const FaultPlan& faults);
    void writeNext();
    void closeWhenFlushed (int code);
    void reset();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
    std::shared_ptr<ConnectProtocol> protocol;
    boost::beast::flat_buffer buffer;
    boost::beast::http::request<boost::beast::http::string_body> upgrade;
    std::array<char, 1024> scratch {};
    ConnectProtocol::Peer peer;
    std::deque<JsonText> outbox;
    bool writing = false, closing = false;
    int pendingCloseCode = 0;
    int received = 0;
};
} // namespace hostsim
