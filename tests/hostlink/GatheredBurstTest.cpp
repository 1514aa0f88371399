// A burst of requests is gathered into few socket writes: what the host receives, what a dropped
// connection sends again, and the host's pings, through the stream layer and the whole link.
#include "HostLinkFixture.h"

#include "hostlink/GatheringStream.h"

#include <boost/asio/read.hpp>
#include <boost/beast/core/stream_traits.hpp>

#include <thread>

namespace ov::test
{
namespace
{
namespace net = boost::asio;
using tcp = net::ip::tcp;
using ErrorCode = boost::system::error_code;
using Behaviour = TestHostServer::Behaviour;

static_assert (boost::beast::is_async_stream<comm::GatheringStream>::value);
static_assert (std::is_same_v<boost::beast::lowest_layer_type<comm::GatheringStream>, tcp::socket>);

/** The layer connected to a plain socket on loopback. */
struct LoopbackPair
{
    LoopbackPair()
    {
        tcp::acceptor acceptor (context, tcp::endpoint (net::ip::address_v4::loopback(), 0));
        stream.next_layer().connect (acceptor.local_endpoint());
        acceptor.accept (peer);
    }

    /** Starts a write and reports whether it completed within the call. */
    bool writeCompletesAtOnce (const std::string& text, ErrorCode& result)
    {
        bool done = false;
        stream.async_write_some (net::buffer (text), [&result, &done, size = text.size()] (ErrorCode ec, std::size_t n)
        {
            EXPECT_EQ (n, ec ? 0 : size);
            result = ec;
            done = true;
        });
        const bool atOnce = done;
        runUntilDone (done);
        return atOnce;
    }

    void runUntilDone (const bool& done)
    {
        // A context that ran out of work stays stopped until restarted.
        context.restart();
        while (! done && context.run_one() > 0) {}
        EXPECT_TRUE (done);
    }

    std::string readPeer (size_t bytes)
    {
        std::string text (bytes, '\0');
        net::read (peer, net::buffer (text));
        return text;
    }

    net::io_context context;
    comm::GatheringStream stream { context };
    tcp::socket peer { context };
};
} // namespace

TEST (GatheringStream, BurstWritesCompleteAtOnceAndLeaveTogetherInOrderWithTheBurstsLast)
{
    LoopbackPair pair;
    ErrorCode ec;
    pair.stream.gather (true);
    for (const std::string part : { "a", "bb", "ccc" })
        EXPECT_TRUE (pair.writeCompletesAtOnce (part, ec)) << part;

    pair.context.poll();
    EXPECT_EQ (pair.peer.available(), 0u);
    EXPECT_TRUE (pair.stream.hasUnsent());

    pair.stream.gather (false);
    EXPECT_FALSE (pair.writeCompletesAtOnce ("dddd", ec));
    EXPECT_FALSE (ec);
    EXPECT_FALSE (pair.stream.hasUnsent());
    EXPECT_EQ (pair.readPeer (10), "abbcccdddd");

    // Outside a burst, with nothing gathered, a write goes straight to the socket.
    EXPECT_FALSE (pair.writeCompletesAtOnce ("e", ec));
    EXPECT_EQ (pair.readPeer (1), "e");
}

TEST (GatheringStream, GatheredBytesAreSentAtTheLimitAndOnFlush)
{
    LoopbackPair pair;
    ErrorCode ec;
    const std::string half (comm::GatheringStream::gatherLimit / 2, 'x');
    pair.stream.gather (true);
    EXPECT_TRUE (pair.writeCompletesAtOnce (half, ec));
    EXPECT_FALSE (pair.writeCompletesAtOnce (half + "y", ec)) << "the write reaching the limit waits for the send";
    EXPECT_FALSE (pair.stream.hasUnsent());
    EXPECT_EQ (pair.readPeer (half.size() * 2 + 1), half + half + "y");

    // A send ends the burst: the next write needs gather (true) again to be gathered.
    EXPECT_FALSE (pair.writeCompletesAtOnce ("z", ec));
    EXPECT_EQ (pair.readPeer (1), "z");

    pair.stream.gather (true);
    EXPECT_TRUE (pair.writeCompletesAtOnce ("gathered", ec));
    bool flushed = false;
    pair.stream.async_flush ([&] (ErrorCode e) { ec = e; flushed = true; });
    pair.runUntilDone (flushed);
    EXPECT_FALSE (ec);
    EXPECT_EQ (pair.readPeer (8), "gathered");
}

TEST (GatheringStream, ASendIntoAResetConnectionFailsTheFlushThatCarriesTheGatheredBytes)
{
    LoopbackPair pair;
    pair.peer.set_option (net::socket_base::linger (true, 0));
    pair.peer.close();
    std::this_thread::sleep_for (std::chrono::milliseconds (50));

    ErrorCode ec;
    pair.stream.gather (true);
    EXPECT_TRUE (pair.writeCompletesAtOnce ("lost with the connection", ec));
    EXPECT_FALSE (ec);
    pair.stream.gather (false);
    EXPECT_FALSE (pair.writeCompletesAtOnce ("last", ec));
    EXPECT_TRUE (ec == net::error::connection_reset || ec == net::error::broken_pipe) << ec.message();
    EXPECT_FALSE (pair.stream.hasUnsent());
}

//==============================================================================
class GatheredBurst : public HostLinkFixture
{
protected:
    /** Sends `count` requests at once, each with a text argument of the size its index picks. */
    void sendBurst (int count, const std::vector<int>& sizes)
    {
        for (int i = 0; i < count; ++i)
            manager().invoke ("OV_T", "echo", argument (i, sizes), recordAs (juce::String (i)), std::nullopt, std::nullopt, false);
    }

    static juce::String argument (int i, const std::vector<int>& sizes)
    {
        return juce::String (i) + ":" + juce::String::repeatedString ("x", sizes[(size_t) i % sizes.size()]);
    }

    bool allAnswered (int from, int count) const
    {
        for (int i = from; i < count; ++i)
            if (! received (juce::String (i)))
                return false;
        return true;
    }
};

// Frames of every size, from a few bytes to more than the gathered limit and than the framework's
// write buffer (a frame written in several pieces), each reach the host once, whole and in order.
TEST_F (GatheredBurst, EveryRequestOfABurstReachesTheHostWholeAndInOrder)
{
    const std::vector<int> sizes { 1, 700, 3000, 9000, 40 };
    constexpr int count = 300;
    sendBurst (count, sizes);

    ASSERT_TRUE (runUntil ([&] { return allAnswered (0, count); }));
    const auto requests = server.requests();
    ASSERT_EQ (requests.size(), (size_t) count);
    for (int i = 0; i < count; ++i)
    {
        EXPECT_EQ (requests[(size_t) i].msgId, i + 1);
        EXPECT_EQ (requests[(size_t) i].arg.toString(), argument (i, sizes));
        EXPECT_EQ (results[juce::String (i)].toString(), argument (i, sizes));
    }
}

// The host stops reading in the middle of a burst, so the kit's send waits with frames gathered
// behind it, and then the connection is reset: every request that was not yet on the socket is sent
// again on the next connection, in order and once, and answered.
TEST_F (GatheredBurst, ADropInTheMiddleOfABurstSendsEveryRequestNotYetSentAgainAfterReconnecting)
{
    server.setBehaviours ({ Behaviour::deafAfterIntro, Behaviour::answer });
    server.setIntroReplies ({ TestHostServer::introReplyText ("{granted}") });
    // Far more than the kernel's buffers hold, so the kit is still writing when the host stops;
    // small frames gathered between the large ones.
    const std::vector<int> sizes { 64 * 1024, 100, 2000, 100, 100 };
    constexpr int count = 400;
    sendBurst (count, sizes);

    ASSERT_TRUE (runUntil ([&] { return server.intros().size() == 1; }));
    pumpFor (300);
    server.resetLatest();

    ASSERT_TRUE (runUntil ([&] { return received (juce::String (count - 1)); }));
    const auto requests = server.requests();
    ASSERT_FALSE (requests.empty());
    const int firstResent = requests.front().msgId - 1;
    EXPECT_GT (firstResent, 0) << "some requests were on the first connection's socket";
    ASSERT_EQ (requests.size(), (size_t) (count - firstResent));
    for (size_t i = 0; i < requests.size(); ++i)
    {
        EXPECT_EQ (requests[i].connection, 1);
        EXPECT_EQ (requests[i].msgId, firstResent + (int) i + 1);
    }
    EXPECT_TRUE (runUntil ([&] { return allAnswered (firstResent, count); }));
    EXPECT_TRUE (boxes.empty());
}

// The host pings while the kit writes a long burst: the pong goes out among the gathered frames and
// nothing else changes.
TEST_F (GatheredBurst, APingFromTheHostIsAnsweredWhileABurstIsWritten)
{
    server.setReplier ([this] (const TestHostServer::Request& request)
    {
        if (request.msgId == 20 || request.msgId == 500)
            server.pingLatest();
        return std::optional (TestHostServer::replyText (request.msgId, request.arg));
    });
    const std::vector<int> sizes { 10, 200 };
    constexpr int count = 2000;
    sendBurst (count, sizes);

    ASSERT_TRUE (runUntil ([&] { return allAnswered (0, count); }));
    EXPECT_TRUE (runUntil ([&] { return server.pongs() == 2; }));
    const auto requests = server.requests();
    ASSERT_EQ (requests.size(), (size_t) count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ (requests[(size_t) i].arg.toString(), argument (i, sizes));
    EXPECT_EQ (server.connections(), 1);
}
} // namespace ov::test
