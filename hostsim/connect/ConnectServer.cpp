#include "hostsim/connect/ConnectServer.h"

#include "hostsim/connect/ConnectConnection.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <future>

namespace hostsim
{
using tcp = boost::asio::ip::tcp;

struct ConnectServer::Io
{
    boost::asio::io_context context;
    tcp::acceptor acceptor { context };
    std::vector<std::weak_ptr<ConnectConnection>> connections;
    // Declared after the sockets' context, so destroyed before it: the requests still waiting
    // here hold connections whose sockets belong to that context.
    boost::asio::io_context host;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> hostAwake { host.get_executor() };
    std::promise<void> socketsDone;
};

ConnectServer::ConnectServer (HostSession& host) : protocol (std::make_shared<ConnectProtocol> (host)) {}

ConnectServer::~ConnectServer() { stop(); }

juce::String ConnectServer::start (int port)
{
    stop();
    protocol->closing = false;
    io = std::make_unique<Io>();
    boost::system::error_code ec;
    const tcp::endpoint endpoint (boost::asio::ip::make_address_v4 ("127.0.0.1"), static_cast<unsigned short> (port));
    io->acceptor.open (endpoint.protocol(), ec);
    if (! ec)
        io->acceptor.set_option (tcp::acceptor::reuse_address (true), ec);
    if (! ec)
        io->acceptor.bind (endpoint, ec);
    if (! ec)
        boundPort = io->acceptor.local_endpoint (ec).port();
    if (! ec && ! protocol->faults().notListening)
        io->acceptor.listen (boost::asio::socket_base::max_listen_connections, ec);
    if (ec)
    {
        io.reset();
        return "cannot listen on 127.0.0.1:" + juce::String (port) + ": " + ec.message();
    }
    if (protocol->faults().notListening)
    {
        io->acceptor.close (ec);
        return {};
    }
    acceptNext();
    thread = std::thread ([this] {
        io->context.run();
        io->socketsDone.set_value();
    });
    hostThread = std::thread ([this] { io->host.run(); });
    return {};
}

void ConnectServer::acceptNext()
{
    io->acceptor.async_accept ([this] (boost::system::error_code ec, tcp::socket socket)
    {
        if (ec)
            return;
        // Replies are small frames; waiting to coalesce them only adds latency to every request.
        boost::system::error_code ignored;
        socket.set_option (tcp::no_delay (true), ignored);
        auto connection = std::make_shared<ConnectConnection> (std::move (socket), protocol, io->host.get_executor());
        auto& list = io->connections;
        list.erase (std::remove_if (list.begin(), list.end(), [] (auto& w) { return w.expired(); }), list.end());
        list.push_back (connection);
        connection->start();
        acceptNext();
    });
}

template <typename Action>
void ConnectServer::forEachConnection (Action action)
{
    for (auto& weak : io->connections)
        if (auto c = weak.lock())
            action (*c);
}

void ConnectServer::stop()
{
    if (io == nullptr)
        return;
    // Every client waiting gets its answer: the call running ends first (at its time limit, or at
    // once when the host is closing), and the requests behind it and any that come now are
    // answered that the host is closing.
    protocol->closing = true;
    boost::asio::post (io->context, [this]
    {
        boost::system::error_code ignored;
        io->acceptor.close (ignored);
    });
    io->hostAwake.reset();
    if (hostThread.joinable())
        hostThread.join();
    // Requests handed over while the host's turn ended.
    io->host.restart();
    io->host.poll();
    // Each connection closes once its answers are sent; one whose client reads nothing more is
    // ended after a moment.
    boost::asio::post (io->context, [this] { forEachConnection ([] (ConnectConnection& c) { c.closeOnceSent(); }); });
    if (thread.joinable() && io->socketsDone.get_future().wait_for (std::chrono::milliseconds (300)) != std::future_status::ready)
        boost::asio::post (io->context, [this]
        {
            forEachConnection ([] (ConnectConnection& c) { c.abort(); });
            io->context.stop();
        });
    if (thread.joinable())
        thread.join();
    io.reset();
}
} // namespace hostsim
