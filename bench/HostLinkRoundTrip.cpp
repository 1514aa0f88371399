// Round trips through the kit's WebSocket manager (request queued on the message thread, written
// by the manager's thread, reply posted back to the message thread) against two baselines on the
// same local server in the same iteration: a bare Beast client that reads and writes on the
// calling thread, and a bare client with the kit's two thread handovers but none of its queues.
#include "JuceBenchmarkMain.h"
#include "TestHostServer.h"

#include "core/AppState.h"
#include "hostlink/WebSocketManager.h"
#include "hostlink/WireProtocol.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <deque>
#include <thread>

namespace juce
{
// JUCE's own message loop step (what the application's dispatch loop calls): waits for and
// dispatches one message without the 1 ms naps of runDispatchLoopUntil.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
namespace net = boost::asio;
namespace websocket = boost::beast::websocket;
using tcp = net::ip::tcp;
using Stream = websocket::stream<tcp::socket>;

/** The shared server, answering like any other but keeping no log: no run here reads it. */
struct BenchServer : ov::test::TestHostServer
{
    BenchServer() { forgetRequests(); }
};

ov::test::TestHostServer& server()
{
    static BenchServer instance;
    return instance;
}

void pumpUntil (const int& done, int wanted)
{
    while (done < wanted)
        juce::dispatchNextMessageOnSystemQueue (false);
}

void openStream (Stream& ws)
{
    ws.next_layer().connect (tcp::endpoint (net::ip::address_v4::loopback(), (unsigned short) server().port()));
    ws.next_layer().set_option (tcp::no_delay (true));
    ws.handshake ("127.0.0.1", "/");
    ws.text (true);
    boost::beast::flat_buffer buffer;
    ws.write (net::buffer (comm::wire::makeIntro ({})));
    ws.read (buffer);
}

/** Sends `requests` echo requests, all at once or each after the previous reply, and returns the seconds taken. */
template <typename Send, typename Await>
double timeRoundTrips (int requests, bool pipelined, Send&& send, Await&& awaitReplies)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < requests; ++i)
    {
        send (i);
        if (! pipelined)
            awaitReplies (i + 1);
    }
    awaitReplies (requests);
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

class KitClient
{
public:
    KitClient() : link (AppState(), server().port())
    {
        link.invoke ("OV_Bench", "warmUp", {}, callback(), std::nullopt, std::nullopt, false);
        pumpUntil (done, 1);
    }

    double run (int requests, bool pipelined)
    {
        done = 0;
        return timeRoundTrips (requests, pipelined,
                               [this] (int i) { link.invoke ("OV_Bench", "echo", i, callback(), std::nullopt, std::nullopt, false); },
                               [this] (int wanted) { pumpUntil (done, wanted); });
    }

private:
    std::function<void (juce::var)> callback()
    {
        return [this] (juce::var) { ++done; };
    }

    comm::WebSocketManager link;
    int done = 0;
};

/** Reads and writes on the calling thread: no handover at all. */
class BareClient
{
public:
    BareClient() { openStream (ws); }
    ~BareClient() { ws.close (websocket::close_code::normal); }

    double run (int requests, bool pipelined)
    {
        int read = 0;
        return timeRoundTrips (requests, pipelined,
                               [this] (int i) { ws.write (net::buffer (comm::wire::makeRequestFrame (++msgId, "OV_Bench", "echo", i))); },
                               [this, &read] (int wanted)
                               {
                                   for (; read < wanted; ++read)
                                   {
                                       ws.read (buffer);
                                       buffer.consume (buffer.size());
                                   }
                               });
    }

private:
    net::io_context context;
    Stream ws { context };
    boost::beast::flat_buffer buffer;
    int msgId = 0;
};

/** A bare client with the kit's threading: requests are posted to an I/O thread that writes them,
    and each reply is posted back to the message thread. */
class HandoverClient
{
public:
    HandoverClient()
    {
        openStream (ws);
        readNext();
        thread = std::thread ([this] { context.run(); });
    }

    ~HandoverClient()
    {
        net::post (context, [this] { ws.async_close (websocket::close_code::normal, [this] (auto) { work.reset(); }); });
        thread.join();
    }

    double run (int requests, bool pipelined)
    {
        done = 0;
        return timeRoundTrips (requests, pipelined,
                               [this] (int i)
                               {
                                   auto frame = comm::wire::makeRequestFrame (++msgId, "OV_Bench", "echo", i);
                                   net::post (context, [this, frame = std::move (frame)]() mutable { write (std::move (frame)); });
                               },
                               [this] (int wanted) { pumpUntil (done, wanted); });
    }

private:
    void write (std::string frame)
    {
        outgoing.push_back (std::move (frame));
        if (outgoing.size() == 1)
            writeFront();
    }

    void writeFront()
    {
        ws.async_write (net::buffer (outgoing.front()), [this] (boost::system::error_code ec, std::size_t)
        {
            outgoing.pop_front();
            if (! ec && ! outgoing.empty())
                writeFront();
        });
    }

    void readNext()
    {
        ws.async_read (buffer, [this] (boost::system::error_code ec, std::size_t)
        {
            if (ec)
                return;
            buffer.consume (buffer.size());
            juce::MessageManager::callAsync ([this] { ++done; });
            readNext();
        });
    }

    net::io_context context;
    net::executor_work_guard<net::io_context::executor_type> work { context.get_executor() };
    Stream ws { context };
    boost::beast::flat_buffer buffer;
    std::deque<std::string> outgoing;
    std::thread thread;
    int msgId = 0;
    int done = 0;
};

// Args: requests per iteration, and 1 when they are all sent before the first reply is awaited.
// The iteration time is the kit's; the counters give each client's rate and the kit's share of it.
// The clients take turns at going first, so none always meets the server and the machine in the
// state another one left them in.
void BM_KitAgainstBareClients (benchmark::State& state)
{
    const int requests = (int) state.range (0);
    const bool pipelined = state.range (1) != 0;
    KitClient kit;
    BareClient bare;
    HandoverClient handover;
    enum { kitIndex, bareIndex, handoverIndex, clientCount };
    const std::array<std::function<double()>, clientCount> clients {
        [&] { return kit.run (requests, pipelined); },
        [&] { return bare.run (requests, pipelined); },
        [&] { return handover.run (requests, pipelined); }
    };
    std::array<double, clientCount> seconds {};

    int round = 0;
    for (auto _ : state)
    {
        for (int turn = 0; turn < clientCount; ++turn)
        {
            const int client = (round + turn) % clientCount;
            const double taken = clients[(size_t) client]();
            seconds[(size_t) client] += taken;
            if (client == kitIndex)
                state.SetIterationTime (taken);
        }
        ++round;
    }

    const double roundTrips = (double) state.iterations() * requests;
    state.counters["kit_per_s"] = roundTrips / seconds[kitIndex];
    state.counters["bare_per_s"] = roundTrips / seconds[bareIndex];
    state.counters["handover_per_s"] = roundTrips / seconds[handoverIndex];
    state.counters["kit_over_bare"] = seconds[bareIndex] / seconds[kitIndex];
    state.counters["kit_over_handover"] = seconds[handoverIndex] / seconds[kitIndex];
    // What the two handovers alone cost against the bare client: the kit's share of the bare rate
    // can only exceed this by doing less per message than the handover client does.
    state.counters["handover_over_bare"] = seconds[bareIndex] / seconds[handoverIndex];
}
} // namespace

BENCHMARK (BM_KitAgainstBareClients)->Args ({ 100, 0 })->Args ({ 100, 1 })->Args ({ 1000, 1 })->UseManualTime()->Unit (benchmark::kMillisecond);

int main (int argc, char** argv) { return ov::bench::runWithJuce (argc, argv); }
