/*
 * Sends one HTTP request at a time to a port on the loopback address and blocks until it has
 * ended. send gets its connection from ensureConnected, starts a write whose handler starts the
 * read, and runs both on the client's own io_context. The stream and the read buffer outlive a
 * call, so that the next request can use the same connection.
 */
#include "HttpTestClient.h"

#include <boost/asio/connect.hpp>

namespace ov::test
{
namespace http = boost::beast::http;

boost::beast::error_code HttpTestClient::ensureConnected()
{
    if (stream && stream->socket().is_open())
        return {};
    stream.emplace (ioc);
    // Bytes left from the old connection would otherwise be parsed as the start of the next
    // response.
    buffer.clear();
    boost::beast::error_code ec;
    stream->socket().connect ({ boost::asio::ip::address_v4::loopback(), static_cast<unsigned short> (port) }, ec);
    return ec;
}

HttpTestClient::Reply HttpTestClient::send (const std::string& method, const std::string& path, const Headers& headers,
                                            const std::string& body, std::chrono::milliseconds timeout)
{
    Reply reply;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // A kept-alive connection the server has closed meanwhile is opened again, once.
        const bool reused = stream && stream->socket().is_open();
        if ((reply.error = ensureConnected()))
            return reply;
        http::request<http::string_body> request (http::string_to_verb (method), path, 11);
        request.set (http::field::host, "127.0.0.1");
        for (auto& [name, value] : headers)
            request.insert (name, value);
        request.body() = body;
        request.prepare_payload();
        request.keep_alive (true);

        http::response<http::string_body> response;
        stream->expires_after (timeout);
        http::async_write (*stream, request, [&] (boost::beast::error_code ec, std::size_t)
        {
            if ((reply.error = ec))
                return;
            http::async_read (*stream, buffer, response, [&] (boost::beast::error_code ec2, std::size_t) { reply.error = ec2; });
        });
        // The previous run left the context stopped; without a restart, run would return at once
        // and neither handler would be called.
        ioc.restart();
        ioc.run();
        // Only a reused connection counts as stale. The second attempt opens a new one, so
        // whatever error it meets goes to the caller.
        const bool staleConnection = reused && (reply.error == http::error::end_of_stream || reply.error == boost::asio::error::connection_reset
                                                      || reply.error == boost::asio::error::broken_pipe);
        if (reply.error)
            stream.reset();
        if (staleConnection)
            continue;
        if (! reply.error)
        {
            reply.status = (int) response.result_int();
            reply.body = response.body();
            if (! response.keep_alive())
                stream.reset();
        }
        return reply;
    }
    return reply;
}
} // namespace ov::test
