#pragma once

#include "HangLimit.h"

#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <juce_core/juce_core.h>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace ov::test
{
/** A bare HTTP/1.1 client for tests: one keep-alive connection, reopened when the server closed
    it; every request runs to its answer, an error or its time-out. */
class HttpTestClient
{
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    struct Reply
    {
        boost::beast::error_code error;
        int status = 0;
        std::string body;
        juce::var json() const { return juce::JSON::parse (juce::String (body)); }
    };

    explicit HttpTestClient (int port) : port (port) {}

    Reply send (const std::string& method, const std::string& path, const Headers& headers = {}, const std::string& body = {},
                std::chrono::milliseconds timeout = std::chrono::milliseconds (ov::test::hangLimitMs));
    Reply get (const std::string& path, const Headers& headers = {}) { return send ("GET", path, headers); }
    Reply post (const std::string& path, const juce::var& body, const Headers& headers = {})
    {
        return send ("POST", path, headers, juce::JSON::toString (body, true).toStdString());
    }

private:
    boost::beast::error_code ensureConnected();

    int port;
    boost::asio::io_context ioc;
    std::optional<boost::beast::tcp_stream> stream;
    boost::beast::flat_buffer buffer;
};
} // namespace ov::test
