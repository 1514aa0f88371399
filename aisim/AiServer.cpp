/*
 * Accepts connections on the loopback address and runs them all on one I/O thread. Starting
 * prepares a listener, queues the first accept and launches the thread; each accept queues the
 * next one. Stopping posts the shutdown to that thread, so that the acceptor and the list of
 * connections are not touched from two threads at once, and then waits for it to finish.
 */
#include "aisim/AiServer.h"

#include "aisim/AiConnection.h"

#include <boost/asio/io_context.hpp>

#include <vector>

namespace aisim
{
using tcp = boost::asio::ip::tcp;

struct AiServer::Io
{
    boost::asio::io_context context;
    tcp::acceptor acceptor { context };
    // Weak, because a connection is kept alive by its own pending handlers. Expired entries are
    // removed at each accept.
    std::vector<std::weak_ptr<AiConnection>> open;
};

AiServer::AiServer (AiService& s) : service (s) {}

AiServer::~AiServer() { stop(); }

juce::String AiServer::start (int port)
{
    stop();
    // Built aside: if a step fails, this object is dropped and io stays null, which stop() takes
    // as not running.
    auto fresh = std::make_unique<Io>();
    boost::system::error_code ec;
    const tcp::endpoint loopback (boost::asio::ip::address_v4::loopback(), static_cast<unsigned short> (port));
    fresh->acceptor.open (loopback.protocol(), ec);
    if (! ec)
        fresh->acceptor.set_option (tcp::acceptor::reuse_address (true), ec);
    if (! ec)
        fresh->acceptor.bind (loopback, ec);
    if (! ec)
        fresh->acceptor.listen (boost::asio::socket_base::max_listen_connections, ec);
    if (ec)
        return "aisim: cannot listen on 127.0.0.1:" + juce::String (port) + ": " + ec.message();
    // Asks the socket, since port 0 lets the system choose the number.
    boundPort = fresh->acceptor.local_endpoint (ec).port();
    io = std::move (fresh);
    // Has to be queued before the thread starts, because run() returns at once when the context
    // has no work.
    acceptNext();
    thread = std::thread ([this] { io->context.run(); });
    return {};
}

void AiServer::acceptNext()
{
    io->acceptor.async_accept ([this] (boost::system::error_code ec, tcp::socket socket)
    {
        // Closing the acceptor ends the pending accept with an error, and the chain stops here.
        if (ec)
            return;
        auto connection = std::make_shared<AiConnection> (std::move (socket), service);
        std::erase_if (io->open, [] (const std::weak_ptr<AiConnection>& w) { return w.expired(); });
        io->open.push_back (connection);
        connection->start();
        acceptNext();
    });
}

void AiServer::stop()
{
    if (io == nullptr)
        return;
    boost::asio::post (io->context, [this]
    {
        boost::system::error_code ignored;
        io->acceptor.close (ignored);
        for (auto& w : io->open)
            if (auto c = w.lock())
                c->abort();
        io->context.stop();
    });
    // The thread uses io until run() returns, so the join must come before the reset.
    if (thread.joinable())
        thread.join();
    io.reset();
}
} // namespace aisim
