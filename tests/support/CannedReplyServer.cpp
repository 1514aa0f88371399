/*
 * Serves one connection at a time on a thread of its own: reads the request, sends the fixed reply
 * or its first part, then closes or holds the connection silent. The constructor starts listening
 * before the thread runs, and the destructor stops the loop, closes the listener and joins. The
 * counters and the stop flag are atomic because test and server threads share them.
 */
#include "CannedReplyServer.h"

#include <cerrno>
#include <sys/socket.h>

namespace ov::test
{
// Capping at the reply's size makes the default npos mean "send it all". The cap reads the member
// reply, so reply must stay declared before stallAfter.
CannedReplyServer::CannedReplyServer (std::string rawReply, size_t stallAt)
    : reply (std::move (rawReply)), stallAfter (juce::jmin (stallAt, reply.size()))
{
    // Port 0 lets the system choose a free port, which origin() reports.
    listener.createListener (0, "127.0.0.1");
    thread = std::thread ([this] { serve(); });
}

CannedReplyServer::~CannedReplyServer()
{
    // Set before the close, so that the loop woken by it sees the flag and ends instead of waiting
    // again.
    stopping = true;
    listener.close();
    thread.join();
}

/** Appends what the connection sends next; false when it ends or stays silent. */
static bool receiveMore (juce::StreamingSocket& connection, std::string& received)
{
    char buffer[4096];
    if (connection.waitUntilReady (true, 10000) != 1)
        return false;
    const int got = connection.read (buffer, (int) sizeof (buffer), false);
    if (got <= 0)
        return false;
    received.append (buffer, (size_t) got);
    return true;
}

/** Reads the request's head and its announced body, so the client sees a full exchange. */
static void readCannedRequest (juce::StreamingSocket& connection)
{
    std::string received;
    while (received.find ("\r\n\r\n") == std::string::npos)
        if (! receiveMore (connection, received))
            return;
    const auto headEnd = received.find ("\r\n\r\n");
    const auto head = juce::String (received.substr (0, headEnd)).toLowerCase();
    // Without the header this is 0, and the request ends at its blank line.
    const auto length = head.fromFirstOccurrenceOf ("content-length:", false, false).getLargeIntValue();
    // The 4 is the length of the blank line's "\r\n\r\n"; part of the body may have arrived with
    // the head.
    while ((juce::int64) received.size() < (juce::int64) headEnd + 4 + length)
        if (! receiveMore (connection, received))
            return;
}

void CannedReplyServer::serve()
{
    while (! stopping)
    {
        std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());
        if (connection == nullptr)
            continue;
        readCannedRequest (*connection);
        // A client that stops reading early (a reply above the cap) ends the write: fine.
        size_t sent = 0;
        while (sent < stallAfter)
        {
            // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE
            // could end the test process.
            const auto wrote = ::send (connection->getRawSocketHandle(), reply.data() + sent,
                                       juce::jmin<size_t> (65536, stallAfter - sent), MSG_NOSIGNAL);
            // A full send buffer is no failure: wait up to 10 s for room, then send the same bytes
            // again.
            if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && connection->waitUntilReady (false, 10000) == 1)
                continue;
            if (wrote <= 0)
                break;
            sent += (size_t) wrote;
        }
        if (stallAfter < reply.size())
            holdSilently (*connection);
        connection->close();
    }
}

void CannedReplyServer::holdSilently (juce::StreamingSocket& connection)
{
    ++stalled;
    while (! stopping)
    {
        // The short wait lets the loop notice stopping within about 50 ms. Bytes that still arrive
        // are dropped; a read of 0 or less means the client has gone.
        const auto ready = connection.waitUntilReady (true, 50);
        char ignored[256];
        if (ready < 0 || (ready == 1 && ::recv (connection.getRawSocketHandle(), ignored, sizeof (ignored), 0) <= 0))
        {
            ++closedByClient;
            return;
        }
    }
}
} // namespace ov::test
