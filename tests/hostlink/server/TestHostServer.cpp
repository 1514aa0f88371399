/*
 * Runs a scripted WebSocket server on the loopback address, with one I/O thread that executes
 * every socket operation. An accepted socket becomes a connection that reads the upgrade request,
 * then the intro, answers it and loops over requests, leaving that path where its behaviour says
 * so. Test threads never touch a socket: they change settings and copy logs under the mutex, and
 * post anything that acts on a connection to the I/O thread. Connections therefore need no lock
 * for their own state, only for what they share with the tests.
 */
#include "TestHostServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>

namespace ov::test
{
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using ErrorCode = boost::system::error_code;

struct TestHostServer::Impl
{
    net::io_context ioContext;
    // Keeps run() from returning when no operation is pending; the destructor releases it.
    net::executor_work_guard<net::io_context::executor_type> work { ioContext.get_executor() };
    tcp::acceptor acceptor { ioContext };
    // Holds each connection until the server is destroyed, so one with no pending operation, such
    // as a silent one, keeps its socket open. As nothing is removed earlier, back() is the latest
    // accepted.
    std::vector<std::shared_ptr<Connection>> live; // I/O thread only
    std::thread thread;

    mutable std::mutex mutex;
    std::vector<Behaviour> behaviours { Behaviour::answer };
    std::vector<std::string> introReplies { introReplyText ("{test-token}") };
    Replier replier;
    std::vector<std::string> intros;
    std::vector<Request> requests;
    std::vector<double> acceptTimes;
    std::vector<int> closeCodes;
    int pongs = 0;
    bool introReleased = false;
    bool keepRequests = true;

    template <typename T>
    static T pick (const std::vector<T>& items, int index)
    {
        // With two items, index 0 takes the first and index 5 becomes min (5, 1) = 1, the last. An
        // empty list gives a default value, as there is no last item to repeat.
        return items.empty() ? T() : items[(size_t) std::min (index, (int) items.size() - 1)];
    }

    void accept();
};

// Each asynchronous handler holds a shared pointer to its connection, so the object outlives the
// operations that use its buffers.
class TestHostServer::Connection : public std::enable_shared_from_this<Connection>
{
public:
    Connection (Impl& owner, tcp::socket socket, int index)
        : impl (owner), ws (std::move (socket)), index (index)
    {
        // The script is copied once, at accept time, so later changes to the lists affect only
        // connections accepted afterwards.
        std::lock_guard l (impl.mutex);
        behaviour = Impl::pick (impl.behaviours, index);
        introReply = Impl::pick (impl.introReplies, index);
        // Beast calls this from within read operations, so pongs are counted only while the
        // connection is reading. Capturing a bare this is enough because the stream that keeps the
        // callback is a member.
        ws.control_callback ([this] (websocket::frame_type kind, beast::string_view)
        {
            std::lock_guard pongLock (impl.mutex);
            impl.pongs += kind == websocket::frame_type::pong ? 1 : 0;
        });
    }

    void start()
    {
        // No read is started, so even the WebSocket handshake stays unanswered.
        if (behaviour == Behaviour::silent)
            return;
        http::async_read (ws.next_layer(), buffer, upgrade, [self = shared_from_this()] (ErrorCode ec, std::size_t)
        {
            if (! ec)
                self->ws.async_accept (self->upgrade, [self] (ErrorCode e) { if (! e) self->readIntro(); });
        });
    }

    void releaseIntro()
    {
        // Clearing the flag makes a second release do nothing, so the intro is answered only once.
        if (heldIntro)
        {
            heldIntro = false;
            answerIntro();
        }
    }

    void send (std::string text, std::function<void()> after = {})
    {
        // The second part runs once this text has been written without error; afterIntro() depends
        // on that order.
        outbox.push_back ({ std::move (text), std::move (after) });
        writeNext();
    }

    void closeSocket()
    {
        ErrorCode ignored;
        ws.next_layer().close (ignored);
    }

    void reset()
    {
        ErrorCode ignored;
        // Lingering for zero seconds makes close drop unsent data and send a TCP reset instead of
        // an orderly end.
        ws.next_layer().set_option (net::socket_base::linger (true, 0), ignored);
        closeSocket();
    }

    void sendRaw (std::string bytes)
    {
        // The bytes bypass the WebSocket stream, which would frame them itself. The handler shares
        // ownership of them, since the write finishes after this method has returned.
        auto held = std::make_shared<std::string> (std::move (bytes));
        net::async_write (ws.next_layer(), net::buffer (*held), [self = shared_from_this(), held] (ErrorCode, std::size_t) {});
    }

    void ping()
    {
        ws.async_ping ({}, [self = shared_from_this()] (ErrorCode) {});
    }

private:
    void readIntro()
    {
        ws.async_read (buffer, [self = shared_from_this()] (ErrorCode ec, std::size_t)
        {
            if (ec)
                return;
            // Read under the same lock that stores the intro. If the release came first, the intro
            // is answered now; otherwise heldIntro is set before the handler posted by the release
            // can run on this thread.
            bool released = false;
            {
                std::lock_guard l (self->impl.mutex);
                self->impl.intros.push_back (beast::buffers_to_string (self->buffer.data()));
                released = self->impl.introReleased;
            }
            // Reads append to the buffer, so bytes left here would become the start of the next
            // message.
            self->buffer.consume (self->buffer.size());
            if (self->behaviour == Behaviour::resetAfterIntroRead)
                return self->reset();
            if (self->behaviour == Behaviour::holdIntro && ! released)
                self->heldIntro = true;
            else
                self->answerIntro();
        });
    }

    void answerIntro()
    {
        // The follow-up waits for the write to complete, so a close or end of stream comes after
        // the intro's answer.
        send (introReply, [self = shared_from_this()] { self->afterIntro(); });
    }

    void afterIntro()
    {
        switch (behaviour)
        {
            case Behaviour::closeAfterIntro:
                ws.async_close (websocket::close_code::normal, [self = shared_from_this()] (ErrorCode) {});
                break;
            case Behaviour::endAfterIntro:
            {
                ErrorCode ignored;
                // Ends only the sending direction: the client sees the stream end with no close
                // frame, while the socket itself stays open.
                ws.next_layer().shutdown (tcp::socket::shutdown_send, ignored);
                break;
            }
            case Behaviour::deafAfterIntro:
                break;
            // Reached by answer, holdIntro and resetOnRequest, which differ only before this point
            // or once a request arrives.
            default:
                readLoop();
        }
    }

    void readLoop()
    {
        ws.async_read (buffer, [self = shared_from_this()] (ErrorCode ec, std::size_t)
        {
            if (ec)
            {
                // This error means a close handshake took place, so reason() holds the client's
                // code. A reset or a bare end of stream gives another error and records nothing.
                if (ec == websocket::error::closed)
                {
                    std::lock_guard l (self->impl.mutex);
                    self->impl.closeCodes.push_back ((int) self->ws.reason().code);
                }
                return;
            }
            const auto text = beast::buffers_to_string (self->buffer.data());
            self->buffer.consume (self->buffer.size());
            self->handleRequest (text);
        });
    }

    void handleRequest (const std::string& text)
    {
        Request request;
        request.connection = index;
        request.text = text;
        const auto message = juce::JSON::parse (juce::String::fromUTF8 (text.data(), (int) text.size()));
        // The four arguments are id, plug-in, method and argument, in that order. Text that does
        // not parse or has another shape is still logged, with msgId 0 and empty names.
        if (auto* args = message.getProperty ("args", {}).getArray(); args != nullptr && args->size() == 4)
        {
            request.msgId = (*args)[0];
            request.plugin = (*args)[1].toString();
            request.method = (*args)[2].toString();
            request.arg = (*args)[3];
        }

        // The replier is copied under the lock but called outside it, so it may use the server's
        // getters, which take the same non-recursive mutex.
        Replier replier;
        {
            std::lock_guard l (impl.mutex);
            if (impl.keepRequests)
                impl.requests.push_back (request);
            replier = impl.replier;
        }

        // Comes after the logging, so a test can still see the request that caused the reset.
        if (behaviour == Behaviour::resetOnRequest)
            return reset();

        // Without a replier the argument is echoed as the result. An empty optional sends nothing,
        // yet reading goes on, so later requests are still served.
        const auto reply = replier ? replier (request) : std::optional (replyText (request.msgId, request.arg));
        if (reply)
            send (*reply);
        readLoop();
    }

    void writeNext()
    {
        // The stream allows one text write at a time; further texts wait in the outbox until the
        // running write completes.
        if (writing || outbox.empty())
            return;
        writing = true;
        ws.text (true);
        // The buffer only points at the front text, so that entry stays queued until the handler
        // runs. Appending to a deque leaves existing elements in place.
        ws.async_write (net::buffer (outbox.front().first), [self = shared_from_this()] (ErrorCode ec, std::size_t)
        {
            self->writing = false;
            // Taken out before pop_front() destroys the entry that holds it. After a failed write
            // it is dropped and the next text is not started.
            auto after = std::move (self->outbox.front().second);
            self->outbox.pop_front();
            if (ec)
                return;
            if (after)
                after();
            self->writeNext();
        });
    }

    Impl& impl;
    websocket::stream<tcp::socket> ws;
    beast::flat_buffer buffer;
    http::request<http::string_body> upgrade;
    const int index;
    Behaviour behaviour = Behaviour::answer;
    std::string introReply;
    bool heldIntro = false;
    bool writing = false;
    std::deque<std::pair<std::string, std::function<void()>>> outbox;
};

void TestHostServer::Impl::accept()
{
    acceptor.async_accept ([this] (ErrorCode ec, tcp::socket socket)
    {
        // An error, such as the acceptor being closed by the destructor, ends the chain of
        // accepts.
        if (ec)
            return;
        // Turns off the delay that gathers small packets, so short replies leave at once. A
        // failure here is ignored.
        socket.set_option (tcp::no_delay (true), ec);
        int index = 0;
        {
            std::lock_guard l (mutex);
            // The number of earlier accepts is this connection's index, so the first gets 0 and
            // the first entry of each script list.
            index = (int) acceptTimes.size();
            acceptTimes.push_back (juce::Time::getMillisecondCounterHiRes());
        }
        auto connection = std::make_shared<Connection> (*this, std::move (socket), index);
        live.push_back (connection);
        connection->start();
        accept();
    });
}

//==============================================================================
TestHostServer::TestHostServer() : impl (std::make_unique<Impl>())
{
    // Port 0 lets the system choose a free port, which is read back below once the socket is
    // bound.
    const tcp::endpoint endpoint (net::ip::address_v4::loopback(), 0);
    impl->acceptor.open (endpoint.protocol());
    impl->acceptor.set_option (net::socket_base::reuse_address (true));
    impl->acceptor.bind (endpoint);
    impl->acceptor.listen();
    boundPort = impl->acceptor.local_endpoint().port();
    // The first accept is queued before the thread starts, and the socket already listens, so a
    // client can connect as soon as the constructor returns.
    impl->accept();
    impl->thread = std::thread ([this] { impl->ioContext.run(); });
}

TestHostServer::~TestHostServer()
{
    // Closing runs on the I/O thread, where the sockets are used. It cancels pending operations,
    // and with the work guard gone run() can return once their handlers have finished. The join
    // must come before impl is destroyed.
    net::post (impl->ioContext, [this]
    {
        ErrorCode ignored;
        impl->acceptor.close (ignored);
        for (auto& c : impl->live)
            c->closeSocket();
        impl->live.clear();
        impl->work.reset();
    });
    impl->thread.join();
}

void TestHostServer::setBehaviours (std::vector<Behaviour> behaviours)
{
    std::lock_guard l (impl->mutex);
    impl->behaviours = std::move (behaviours);
}

void TestHostServer::setIntroReplies (std::vector<std::string> replies)
{
    std::lock_guard l (impl->mutex);
    impl->introReplies = std::move (replies);
}

void TestHostServer::setReplier (Replier replier)
{
    std::lock_guard l (impl->mutex);
    impl->replier = std::move (replier);
}

void TestHostServer::forgetRequests()
{
    std::lock_guard l (impl->mutex);
    impl->keepRequests = false;
}

void TestHostServer::releaseIntro()
{
    {
        // The flag is set before posting and never cleared, so it also covers connections whose
        // intro arrives later.
        std::lock_guard l (impl->mutex);
        impl->introReleased = true;
    }
    net::post (impl->ioContext, [this] { for (auto& c : impl->live) c->releaseIntro(); });
}

void TestHostServer::sendToLatest (std::string text)
{
    // Queued behind work already posted; if no connection has been accepted when it runs, the text
    // is dropped.
    net::post (impl->ioContext, [this, text = std::move (text)]() mutable
    {
        if (! impl->live.empty())
            impl->live.back()->send (std::move (text));
    });
}

void TestHostServer::sendFrameHeaderToLatest (std::uint64_t payloadBytes)
{
    // A final text frame from a server: unmasked, its length in the 64-bit form.
    std::string header { '\x81', '\x7f' };
    // Appends the length as eight bytes, highest first: 258 gives six zero bytes, then 1 and 2.
    for (int shift = 56; shift >= 0; shift -= 8)
        header.push_back ((char) ((payloadBytes >> shift) & 0xff));
    net::post (impl->ioContext, [this, header]
    {
        if (! impl->live.empty())
            impl->live.back()->sendRaw (header);
    });
}

void TestHostServer::resetLatest()
{
    net::post (impl->ioContext, [this] { if (! impl->live.empty()) impl->live.back()->reset(); });
}

void TestHostServer::pingLatest()
{
    net::post (impl->ioContext, [this] { if (! impl->live.empty()) impl->live.back()->ping(); });
}

int TestHostServer::pongs() const
{
    std::lock_guard l (impl->mutex);
    return impl->pongs;
}

std::vector<std::string> TestHostServer::intros() const
{
    std::lock_guard l (impl->mutex);
    return impl->intros;
}

std::vector<TestHostServer::Request> TestHostServer::requests() const
{
    std::lock_guard l (impl->mutex);
    return impl->requests;
}

std::vector<juce::String> TestHostServer::requestLabels() const
{
    std::vector<juce::String> labels;
    // requests() takes the lock and returns a copy, so the labels are built without holding it.
    for (const auto& r : requests())
    {
        auto label = r.method;
        // A transport request with action "play" and tag "7" is labelled "transport/play#7";
        // without a tag it ends at "play".
        if (r.method == "transport")
            label << "/" << r.arg.getProperty ("transportAction", {}).toString();
        if (r.arg.hasProperty ("tag"))
            label << "#" << r.arg.getProperty ("tag", {}).toString();
        labels.push_back (label);
    }
    return labels;
}

int TestHostServer::connections() const
{
    std::lock_guard l (impl->mutex);
    return (int) impl->acceptTimes.size();
}

std::vector<double> TestHostServer::acceptTimes() const
{
    std::lock_guard l (impl->mutex);
    return impl->acceptTimes;
}

std::vector<int> TestHostServer::closeCodes() const
{
    std::lock_guard l (impl->mutex);
    return impl->closeCodes;
}

std::string TestHostServer::replyText (int msgId, const juce::var& result)
{
    auto* returnValue = new juce::DynamicObject();
    // The var takes a reference at once, so the object is freed with the last var that holds it.
    juce::var returnValueVar (returnValue);
    returnValue->setProperty ("msgId", msgId);
    returnValue->setProperty ("methodRes", result);
    auto* message = new juce::DynamicObject();
    juce::var messageVar (message);
    message->setProperty ("message", "invokePluginResponse");
    message->setProperty ("returnValue", returnValueVar);
    return juce::JSON::toString (messageVar, true).toStdString();
}

std::string TestHostServer::introReplyText (const juce::String& token)
{
    auto* reply = new juce::DynamicObject();
    juce::var replyVar (reply);
    reply->setProperty ("message", "connectResponse");
    reply->setProperty ("result", true);
    // An empty token leaves the property out altogether instead of sending an empty one.
    if (token.isNotEmpty())
        reply->setProperty ("sessionToken", token);
    return juce::JSON::toString (replyVar, true).toStdString();
}

int TestHostServer::unusedPort()
{
    net::io_context context;
    // Binding to port 0 finds a free port, and the probe closes on return, so nothing of this
    // server listens there afterwards.
    tcp::acceptor probe (context, tcp::endpoint (net::ip::address_v4::loopback(), 0));
    return probe.local_endpoint().port();
}
} // namespace ov::test
