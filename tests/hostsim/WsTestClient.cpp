/*
 * Drives an asynchronous WebSocket stream as if its calls were blocking. Connecting, the
 * handshake, sending and reading each go through run(), which starts one operation and turns the
 * client's io_context on the calling thread until the handler has stored its error code or the
 * time is up. The JSON calls sit on top of send() and read() and leave their outcome in lastError.
 */
#include "WsTestClient.h"
#include "core/JsonObject.h"

#include <boost/beast/http.hpp>

#include <optional>

namespace ov::test
{
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// On a time-out the operation is cancelled and then drained, because its handler writes to the
// local result and its buffers belong to the caller's frame. The answer is then timeout, even if
// the operation finished during the drain.
template <typename Start>
beast::error_code WsTestClient::run (Start&& start, ms timeout)
{
    std::optional<beast::error_code> result;
    start ([&result] (beast::error_code ec, auto&&...) { result = ec; });
    // An io_context that ran out of work stays stopped, so without this the next operation would
    // never progress.
    ioc.restart();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (! result && std::chrono::steady_clock::now() < deadline)
        ioc.run_one_until (deadline);
    if (result)
        return *result;
    beast::get_lowest_layer (ws).cancel();
    ioc.restart();
    while (! result && ioc.run_one_for (ms (1000)) > 0)
    {
    }
    return beast::error::timeout;
}

// The time-out applies to the TCP connection and the handshake separately, so the whole call can
// take twice as long.
beast::error_code WsTestClient::connect (int port, bool offerDeflate, ms timeout)
{
    const tcp::endpoint endpoint (boost::asio::ip::make_address_v4 ("127.0.0.1"), static_cast<unsigned short> (port));
    auto ec = run ([&] (auto handler) { beast::get_lowest_layer (ws).async_connect (endpoint, handler); }, timeout);
    if (ec)
        return ec;
    if (offerDeflate)
    {
        websocket::permessage_deflate pmd;
        pmd.client_enable = true;
        ws.set_option (pmd);
    }
    websocket::response_type response;
    ec = run ([&] (auto handler) { ws.async_handshake (response, "127.0.0.1", "/", handler); }, timeout);
    acceptedExtensions = std::string (response[beast::http::field::sec_websocket_extensions]);
    return ec;
}

beast::error_code WsTestClient::send (const juce::String& text)
{
    auto bytes = text.toStdString();
    ws.text (true);
    return run ([&] (auto handler) { ws.async_write (boost::asio::buffer (bytes), handler); }, ms (hangLimitMs));
}

beast::error_code WsTestClient::read (juce::String& text, ms timeout)
{
    beast::flat_buffer buffer;
    auto ec = run ([&] (auto handler) { ws.async_read (buffer, handler); }, timeout);
    auto bytes = beast::buffers_to_string (buffer.data());
    text = juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
    return ec;
}

juce::var WsTestClient::readJson (ms timeout)
{
    juce::String text;
    lastError = read (text, timeout);
    return lastError ? juce::var() : juce::JSON::parse (text);
}

juce::var WsTestClient::request (const juce::var& message, ms timeout)
{
    lastError = send (juce::JSON::toString (message, true));
    return lastError ? juce::var() : readJson (timeout);
}

juce::var jsonObject (std::initializer_list<std::pair<juce::Identifier, juce::var>> fields)
{
    return utils::jsonObject (fields);
}
} // namespace ov::test
