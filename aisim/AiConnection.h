#pragma once

#include "aisim/AiService.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <memory>
#include <optional>

namespace aisim
{
/** One HTTP/1.1 connection: reads requests (keep-alive), hands each to the service and writes
    its reply, after the reply's delay, or closes the connection when the reply says drop. */
class AiConnection : public std::enable_shared_from_this<AiConnection>
{
public:
    AiConnection (boost::asio::ip::tcp::socket socket, AiService& service);

    void start();
    /** Ends the connection at once; only from the server's I/O thread. */
    void abort();

private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    void readNext();
    void onRead (boost::beast::error_code ec);
    void answer (const ServiceReply& reply, bool keepAlive);
    void write (const ServiceReply& reply, bool keepAlive);
    void drainThenClose();
    static RecordedRequest record (const Request& request);

    boost::beast::tcp_stream stream;
    AiService& service;
    boost::beast::flat_buffer buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser;
    boost::asio::steady_timer delay;
    std::shared_ptr<boost::beast::http::response<boost::beast::http::string_body>> response;
    /** Set for a refused body that the client may still be sending. */
    bool lingerAfterReply = false;
    std::array<char, 16384> scratch;
};
} // namespace aisim
