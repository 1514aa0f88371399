/*
 * Carries one WebSocket client from the HTTP upgrade to the close. The handlers form a loop:
 * readNext() gathers a message, onRead() has the protocol handle it, here or by way of the host's
 * executor, and finish() queues the replies and reads on, so a connection handles one request at a
 * time. Replies pass through the outbox, from which writeNext() sends one after the other, and
 * closes wait until it is empty. Configured faults step in at the start, after the accept, in
 * finish() and in sendReply().
 */
#include "hostsim/connect/ConnectConnection.h"

#include <boost/asio/post.hpp>

#include <memory>
#include <string>
#include <utility>

namespace hostsim
{
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

ConnectConnection::ConnectConnection (tcp::socket socket, std::shared_ptr<ConnectProtocol> p,
                                      boost::asio::io_context::executor_type host)
    : ws (std::move (socket)), protocol (std::move (p)), hostExecutor (host)
{
}

void ConnectConnection::start()
{
    if (protocol->faults().acceptNeverAnswer)
        return swallowForever();
    // The request is read here rather than by Beast's accept, so its headers can be inspected
    // before it is answered.
    http::async_read (ws.next_layer(), buffer, upgrade,
                      [self = shared_from_this()] (beast::error_code ec, size_t) { self->onUpgradeRequest (ec); });
}

void ConnectConnection::abort()
{
    // Closing the socket makes pending operations complete with an error; their handlers then
    // return without starting another, which releases the connection.
    beast::error_code ignored;
    beast::get_lowest_layer (ws).socket().close (ignored);
}

void ConnectConnection::closeOnceSent()
{
    // While a write is under way, its completion comes back to writeNext(), which closes once the
    // outbox is empty. On an idle connection the close happens right here.
    closeWhenSent = true;
    if (! writing)
        writeNext();
}

// Reads and discards, so the client sees an open connection that gives no answer to its handshake.
// It ends when a read fails, as it does after abort().
void ConnectConnection::swallowForever()
{
    beast::get_lowest_layer (ws).socket().async_read_some (
        boost::asio::buffer (scratch), [self = shared_from_this()] (beast::error_code ec, size_t)
        {
            if (! ec)
                self->swallowForever();
        });
}

void ConnectConnection::onUpgradeRequest (beast::error_code ec)
{
    if (ec)
        return;
    // A plain HTTP request gets no response, just a closed connection.
    if (! websocket::is_upgrade (upgrade))
        return abort();
    const auto extensions = std::string (upgrade[http::field::sec_websocket_extensions]);
    protocol->lastClientOfferedDeflate = extensions.find ("permessage-deflate") != std::string::npos;
    // Compression stays off (Beast's default), so an offered permessage-deflate is declined.
    ws.set_option (websocket::stream_base::timeout::suggested (beast::role_type::server));
    // readNext() enforces the limit: Beast's own fails the stream and closes without a reason.
    ws.read_message_max (0);
    ws.async_accept (upgrade, [self = shared_from_this()] (beast::error_code e) { self->onAccepted (e); });
}

void ConnectConnection::onAccepted (beast::error_code ec)
{
    if (ec)
        return;
    const auto faults = protocol->faults();
    // A count of 0 means closing straight after the handshake, before a message is read.
    if (faults.closeCode > 0 && faults.closeAfterMessages == 0)
        return closeWhenFlushed (static_cast<websocket::close_code> (faults.closeCode));
    readNext();
}

void ConnectConnection::readNext()
{
    // In parts, never more than one byte past the largest message, so that one too large is seen
    // with the stream still open to close it with a reason.
    ws.async_read_some (buffer, maxMessageBytes + 1 - buffer.size(),
                        [self = shared_from_this()] (beast::error_code ec, size_t) { self->onRead (ec); });
}

void ConnectConnection::onRead (beast::error_code ec)
{
    if (ec)
        return;
    if (buffer.size() > maxMessageBytes)
    {
        buffer.consume (buffer.size());
        // The shift turns bytes into MiB: 16,777,216 >> 20 is 16. A WebSocket close reason may
        // take 123 bytes at most, so the text has to stay short.
        const auto reason = "the message is larger than " + std::to_string (maxMessageBytes >> 20) + " MiB, the most the host reads";
        return closeWhenFlushed ({ websocket::close_code::too_big, reason });
    }
    if (! ws.is_message_done())
        return readNext();
    // Copied out first, because consume() gives up the bytes; the buffer must be empty before the
    // next message, as its size is what the limit is checked against.
    const auto bytes = beast::buffers_to_string (buffer.data());
    buffer.consume (buffer.size());
    auto request = ConnectProtocol::read (juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size())));
    if (! protocol->needsHost (request, peer))
        return finish (protocol->handle (request, peer));
    // While a plug-in runs for one client, the others stay connected and their intros answered;
    // their host requests wait their turn, as the host runs one call at a time.
    protocol->noteWaiting (request);
    // No read is pending until finish() runs, so the peer's state is not used by both threads at
    // once.
    boost::asio::post (hostExecutor, [self = shared_from_this(), request = std::move (request)]
    {
        // The result is held by pointer, so its texts travel back to the I/O thread without being
        // copied.
        auto handled = std::make_shared<ConnectProtocol::Handled> (self->protocol->handle (request, self->peer));
        boost::asio::post (self->ws.get_executor(), [self, handled] { self->finish (std::move (*handled)); });
    });
}

// Control messages are left out of the count, so steering the host doesn't set off a fault. A
// reset comes before the replies, which are then lost; a close comes after they are queued. With
// closeAfterMessages at 2, both requests are answered and then the connection closes.
void ConnectConnection::finish (ConnectProtocol::Handled&& handled)
{
    const auto faults = protocol->faults();
    if (! handled.isControl)
    {
        ++received;
        if (faults.resetAfterMessages > 0 && received >= faults.resetAfterMessages)
            return reset();
    }
    for (auto& reply : handled.replies)
        sendReply (std::move (reply), faults);
    if (! handled.isControl && faults.closeCode > 0 && received >= faults.closeAfterMessages)
        return closeWhenFlushed (static_cast<websocket::close_code> (faults.closeCode));
    readNext();
}

// The delay and the stray frame apply to invoke replies alone. The read loop doesn't wait for a
// delayed reply, so answers to later messages can overtake it, and one that comes due after a
// close has begun is dropped by send().
void ConnectConnection::sendReply (ConnectProtocol::Outgoing&& reply, const FaultPlan& faults)
{
    if (! reply.isInvokeReply)
        return send (std::move (reply.text));
    auto deliver = [self = shared_from_this(), text = std::move (reply.text), stray = faults.nonJsonBeforeReply]() mutable
    {
        if (stray)
            self->send (JsonText (juce::String ("this is not JSON")));
        self->send (std::move (text));
    };
    if (faults.replyDelayMs <= 0)
        return deliver();
    auto timer = std::make_shared<boost::asio::steady_timer> (ws.get_executor(), std::chrono::milliseconds (faults.replyDelayMs));
    // The handler holds the timer itself: destroying it would cancel the wait.
    timer->async_wait ([timer, deliver = std::move (deliver)] (beast::error_code ec) mutable
    {
        if (! ec)
            deliver();
    });
}

void ConnectConnection::send (JsonText&& text)
{
    if (closing)
        return;
    outbox.push_back (std::move (text));
    // A write under way picks the new text up when it completes; Beast allows one write at a time
    // on a stream.
    if (! writing)
        writeNext();
}

void ConnectConnection::writeNext()
{
    if (outbox.empty())
    {
        if (closeWhenSent)
            return abort();
        // Taking the reason out of pendingClose keeps a later pass from starting a second close.
        if (pendingClose)
        {
            closing = true;
            const auto reason = *std::exchange (pendingClose, std::nullopt);
            ws.async_close (reason, [self = shared_from_this()] (beast::error_code) {});
        }
        return;
    }
    writing = true;
    ws.text (true);
    // The frame goes out from the text's own pieces: a large reply is never copied into one block.
    std::vector<boost::asio::const_buffer> pieces;
    for (auto& piece : outbox.front().pieces())
        pieces.push_back (boost::asio::buffer (piece));
    // The buffers point into the front text, which therefore stays in the outbox until the write
    // is done. Texts added behind it meanwhile don't move it, as the outbox is a deque.
    ws.async_write (pieces, [self = shared_from_this()] (beast::error_code ec, size_t)
    {
        self->writing = false;
        if (ec)
            return;
        self->outbox.pop_front();
        self->writeNext();
    });
}

void ConnectConnection::closeWhenFlushed (const websocket::close_reason& reason)
{
    pendingClose = reason;
    if (! writing)
        writeNext();
}

void ConnectConnection::reset()
{
    // SO_LINGER with a zero timeout makes close() send RST instead of FIN.
    beast::error_code ignored;
    auto& socket = beast::get_lowest_layer (ws).socket();
    socket.set_option (tcp::socket::linger (true, 0), ignored);
    socket.close (ignored);
}
} // namespace hostsim
