#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <string>
#include <thread>

namespace ov::test
{
/** A loopback HTTP server that answers every request with one fixed raw reply, for replies the
    AI service stand-in never gives (a 200 without a token, a body sent in chunks, a reply that
    stops half-way and never ends). */
class CannedReplyServer
{
public:
    /** rawReply is the whole HTTP reply: status line, headers, blank line and body. Only its first
        stallAfter bytes are sent; the connection then stays open and silent until the client
        closes it or the server stops. */
    explicit CannedReplyServer (std::string rawReply, size_t stallAfter = std::string::npos);
    ~CannedReplyServer();

    /** The base address to point the client at. */
    juce::String origin() const { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()); }

    /** Connections whose request was read in full and whose reply has stalled. */
    int stalledConnections() const { return stalled; }
    /** Stalled connections the client has closed. */
    int connectionsClosedByClient() const { return closedByClient; }

private:
    void serve();
    void holdSilently (juce::StreamingSocket& connection);

    std::string reply;
    size_t stallAfter;
    juce::StreamingSocket listener;
    std::atomic<bool> stopping { false };
    std::atomic<int> stalled { 0 }, closedByClient { 0 };
    std::thread thread;
};
} // namespace ov::test
