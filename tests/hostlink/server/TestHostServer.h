#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ov::test
{
/** A scriptable WebSocket server on 127.0.0.1 standing in for the host's interface in host-link
    tests. It runs on a thread of its own; every getter returns a copy taken under its lock. */
class TestHostServer
{
public:
    /** What the server does with one connection. */
    enum class Behaviour
    {
        answer,              // answers the intro, then every request through the replier
        holdIntro,           // like answer, but answers the intro only after releaseIntro()
        closeAfterIntro,     // answers the intro, then sends a close frame (1000)
        endAfterIntro,       // answers the intro, then ends the TCP stream without a close frame
        resetOnRequest,      // answers the intro, reads one request, then resets the connection
        resetAfterIntroRead, // reads the intro, then resets the connection without answering
        silent,              // accepts the TCP connection and never answers
        deafAfterIntro       // answers the intro, then reads nothing (never answers a close)
    };

    struct Request
    {
        int connection = 0;
        int msgId = 0;
        juce::String plugin, method;
        juce::var arg;
        std::string text;
    };

    /** Returns the reply to send, or nothing to hold the request unanswered. */
    using Replier = std::function<std::optional<std::string> (const Request&)>;

    TestHostServer();
    ~TestHostServer();

    TestHostServer (const TestHostServer&) = delete;
    TestHostServer& operator= (const TestHostServer&) = delete;

    int port() const { return boundPort; }

    /** Behaviours of the connections in turn; the last one repeats. Default: answer. */
    void setBehaviours (std::vector<Behaviour> behaviours);
    /** Answers to the intro of the connections in turn; the last one repeats. */
    void setIntroReplies (std::vector<std::string> replies);
    /** Default: every request is answered at once with its own argument as the result. */
    void setReplier (Replier replier);
    void releaseIntro();
    /** Later requests are answered but not kept for requests() and requestLabels(): a benchmark's
        hundreds of thousands would grow the log without bound, and each time it grows the copy
        delays whichever client is being timed. */
    void forgetRequests();
    /** Sends a text message on the latest connection. */
    void sendToLatest (std::string text);
    /** Sends on the latest connection only the header of a text frame announcing a payload of that
        many bytes, as a reply too large to read begins: a reader that refuses it at its header
        never needs the payload, which takes longer to build and send on a loaded machine than a
        product waits for its reply. */
    void sendFrameHeaderToLatest (std::uint64_t payloadBytes);
    /** Resets the latest connection at once, whatever it is doing. */
    void resetLatest();
    /** Sends a ping on the latest connection; pongs() counts the answers on every connection. */
    void pingLatest();
    int pongs() const;

    std::vector<std::string> intros() const;
    std::vector<Request> requests() const;
    std::vector<juce::String> requestLabels() const;
    int connections() const;
    std::vector<double> acceptTimes() const;
    std::vector<int> closeCodes() const;

    static std::string replyText (int msgId, const juce::var& result);
    static std::string introReplyText (const juce::String& token);
    /** A port on which nothing listens. */
    static int unusedPort();

private:
    class Connection;
    struct Impl;

    std::unique_ptr<Impl> impl;
    int boundPort = 0;
};
} // namespace ov::test
