/*
 * Runs one HTTP connection as a chain of asynchronous steps: read a request, hand it to the
 * service, wait out the reply's delay, write the reply, then read again or close. Each pending
 * handler holds a shared pointer to the connection, which keeps it alive while a step is
 * outstanding and lets it go when none is left. Parser, buffer and response are members because
 * the asynchronous calls still use them after the function that started them has returned.
 */
#include "aisim/AiConnection.h"

namespace aisim
{
namespace http = boost::beast::http;

AiConnection::AiConnection (boost::asio::ip::tcp::socket socket, AiService& s)
    : stream (std::move (socket)), service (s), delay (stream.get_executor())
{
    boost::system::error_code ignored;
    stream.socket().set_option (boost::asio::ip::tcp::no_delay (true), ignored);
}

void AiConnection::start()
{
    readNext();
}

void AiConnection::abort()
{
    boost::system::error_code ignored;
    // Cancelling the timer ends a waiting answer with an error, and closing the socket does the
    // same for a pending read or write. Their handlers then release the connection.
    delay.cancel();
    stream.socket().shutdown (boost::asio::ip::tcp::socket::shutdown_both, ignored);
    stream.socket().close (ignored);
}

void AiConnection::readNext()
{
    // A parser serves one message, so each request gets a new one. The buffer is kept, as it may
    // already hold the first bytes of the next request.
    parser.emplace();
    // Must be set before the read starts. A longer body then ends the read with body_limit, which
    // onRead turns into an answer.
    parser->body_limit (AiService::maxBodyBytes);
    http::async_read (stream, buffer, *parser, [self = shared_from_this()] (boost::beast::error_code ec, std::size_t)
    {
        self->onRead (ec);
    });
}

RecordedRequest AiConnection::record (const Request& request)
{
    RecordedRequest r;
    r.method = juce::String (std::string (request.method_string()));
    r.path = juce::String (std::string (request.target()));
    for (auto& field : request)
        r.headers.emplace_back (juce::String (std::string (field.name_string())), juce::String (std::string (field.value())));
    r.body = juce::String::fromUTF8 (request.body().data(), (int) request.body().size());
    return r;
}

void AiConnection::onRead (boost::beast::error_code ec)
{
    if (ec == http::error::body_limit)
    {
        // The rest of the body is still unread, so the next bytes are no new request: the
        // connection cannot be kept alive, and write has to drain it.
        lingerAfterReply = true;
        answer (service.refuseTooLarge (record (parser->get())), false);
        return;
    }
    if (ec)
        return; // the client went away or sent something that is not HTTP: nothing to answer
    const auto& request = parser->get();
    answer (service.handle (record (request)), request.keep_alive());
}

void AiConnection::answer (const ServiceReply& reply, bool keepAlive)
{
    if (reply.delayMs <= 0)
    {
        write (reply, keepAlive);
        return;
    }
    delay.expires_after (std::chrono::milliseconds (reply.delayMs));
    delay.async_wait ([self = shared_from_this(), reply, keepAlive] (boost::system::error_code ec)
    {
        // An error means that abort cancelled the wait, and the socket is closed by then.
        if (! ec)
            self->write (reply, keepAlive);
    });
}

void AiConnection::write (const ServiceReply& reply, bool keepAlive)
{
    if (reply.drop)
    {
        abort();
        return;
    }
    response = std::make_shared<http::response<http::string_body>>();
    response->result (static_cast<unsigned> (reply.status));
    response->version (11);
    response->set (http::field::server, "aisim");
    response->set (http::field::content_type, reply.contentType.toStdString());
    if (reply.location.isNotEmpty())
        response->set (http::field::location, reply.location.toStdString());
    response->body() = reply.body.toStdString();
    response->keep_alive (keepAlive);
    // Derives Content-Length from the body, so it has to come after the body is set.
    response->prepare_payload();
    http::async_write (stream, *response, [self = shared_from_this(), keepAlive] (boost::beast::error_code ec, std::size_t)
    {
        if (! ec && keepAlive)
            self->readNext();
        else if (! ec && self->lingerAfterReply)
        {
            // Closing while the client still sends its refused body would reset the connection
            // before it reads the answer; so the rest is read and dropped, for a bounded time.
            boost::system::error_code ignored;
            self->stream.socket().shutdown (boost::asio::ip::tcp::socket::shutdown_send, ignored);
            // Set once for the whole drain and not renewed by each read, so a client that keeps
            // sending is still cut off after two seconds.
            self->stream.expires_after (std::chrono::seconds (2));
            self->drainThenClose();
        }
        else
            self->abort();
    });
}

void AiConnection::drainThenClose()
{
    stream.async_read_some (boost::asio::buffer (scratch), [self = shared_from_this()] (boost::beast::error_code ec, std::size_t)
    {
        // The client's end of stream, a failure and the expired deadline all arrive as an error,
        // and each ends the loop.
        if (ec)
            self->abort();
        else
            self->drainThenClose();
    });
}
} // namespace aisim
