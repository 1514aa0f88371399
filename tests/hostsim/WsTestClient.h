#pragma once

#include "HangLimit.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <juce_core/juce_core.h>

#include <chrono>

namespace ov::test
{
/** A small WebSocket client for tests: every operation runs to completion or to its time-out
    (then it reports beast::error::timeout), with no threads and no sleeping. */
class WsTestClient
{
public:
    using ms = std::chrono::milliseconds;

    boost::beast::error_code connect (int port, bool offerDeflate = false, ms timeout = ms (hangLimitMs));
    boost::beast::error_code send (const juce::String& text);
    boost::beast::error_code read (juce::String& text, ms timeout = ms (hangLimitMs));
    /** Reads one message as JSON; void on error or time-out (the error is kept in lastError). */
    juce::var readJson (ms timeout = ms (hangLimitMs));
    /** Sends a JSON object and reads the reply. */
    juce::var request (const juce::var& message, ms timeout = ms (hangLimitMs));

    boost::beast::websocket::close_reason closeReason() const { return ws.reason(); }
    /** The Sec-WebSocket-Extensions header of the server's upgrade reply. */
    std::string acceptedExtensions;
    boost::beast::error_code lastError;

private:
    template <typename Start>
    boost::beast::error_code run (Start&& start, ms timeout);

    boost::asio::io_context ioc;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws { ioc };
};

/** A JSON object from name/value pairs. */
juce::var jsonObject (std::initializer_list<std::pair<juce::Identifier, juce::var>> fields);
} // namespace ov::test
