#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <string>
#include <thread>

namespace nvk::test
{
/** A loopback HTTP server that answers every request with one fixed raw reply, for replies the
    AI service stand-in never gives (a 200 without a token, a body sent in chunks). */
class CannedReplyServer
{
public:
    /** rawReply is the whole HTTP reply: status line, headers, blank line and body. */
    explicit CannedReplyServer (std::string rawReply);
    ~CannedReplyServer();

    /** The base address to point the client at. */
    juce::String origin() const { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()); }

private:
    void serve();

    std::string reply;
    juce::StreamingSocket listener;
    std::atomic<bool> stopping { false };
    std::thread thread;
};
} // namespace nvk::test
