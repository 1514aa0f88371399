// Round trips per second through the kit's WebSocket manager (request queued on the caller's
// thread, written by the manager's thread, reply posted back to the message thread), next to a
// bare Beast client against the same local server, and the ratio of the two.
#include "TestHostServer.h"

#include "core/AppState.h"
#include "hostlink/WebSocketManager.h"
#include "hostlink/WireProtocol.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <iostream>
#include <map>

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

ov::test::TestHostServer& server()
{
    static ov::test::TestHostServer instance;
    return instance;
}

void pumpUntil (const int& done, int wanted)
{
    while (done < wanted)
        juce::dispatchNextMessageOnSystemQueue (false);
}

void setRate (benchmark::State& state)
{
    state.counters["round_trips"] = benchmark::Counter ((double) state.iterations() * (double) state.range (0),
                                                        benchmark::Counter::kIsRate);
}

// Args: requests per iteration, and 1 when they are all sent before the first reply is awaited.
void KitManager (benchmark::State& state)
{
    const int requests = (int) state.range (0);
    const bool pipelined = state.range (1) != 0;
    comm::WebSocketManager link (AppState(), server().port());
    int done = 0;
    const auto callback = [&done] (juce::var) { ++done; };

    link.invoke ("OV_Bench", "warmUp", {}, callback, std::nullopt, std::nullopt, false);
    pumpUntil (done, 1);

    for (auto _ : state)
    {
        done = 0;
        for (int i = 0; i < requests; ++i)
        {
            link.invoke ("OV_Bench", "echo", i, callback, std::nullopt, std::nullopt, false);
            if (! pipelined)
                pumpUntil (done, i + 1);
        }
        pumpUntil (done, requests);
    }
    setRate (state);
}

void BareBeast (benchmark::State& state)
{
    const int requests = (int) state.range (0);
    const bool pipelined = state.range (1) != 0;
    net::io_context context;
    websocket::stream<tcp::socket> ws (context);
    ws.next_layer().connect (tcp::endpoint (net::ip::address_v4::loopback(), (unsigned short) server().port()));
    ws.next_layer().set_option (tcp::no_delay (true));
    ws.handshake ("127.0.0.1", "/");
    ws.text (true);
    boost::beast::flat_buffer buffer;
    ws.write (net::buffer (comm::wire::makeIntro ({})));
    ws.read (buffer);
    buffer.consume (buffer.size());

    int msgId = 0;
    const auto readReply = [&]
    {
        ws.read (buffer);
        buffer.consume (buffer.size());
    };

    for (auto _ : state)
    {
        for (int i = 0; i < requests; ++i)
        {
            ws.write (net::buffer (comm::wire::makeRequestFrame (++msgId, "OV_Bench", "echo", i)));
            if (! pipelined)
                readReply();
        }
        if (pipelined)
            for (int i = 0; i < requests; ++i)
                readReply();
    }
    setRate (state);
    ws.close (websocket::close_code::normal);
}

/** Prints the kit's rate as a share of the bare client's for each pair of runs with equal arguments. */
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
        {
            const auto name = run.benchmark_name();
            const auto slash = name.find ('/');
            if (auto it = run.counters.find ("round_trips"); it != run.counters.end() && slash != std::string::npos)
                rates[name.substr (slash)][name.substr (0, slash)] = it->second.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::cout << "\nkit manager / bare Beast client (round trips per second)\n";
        for (const auto& [args, byClient] : rates)
            if (byClient.count ("KitManager") && byClient.count ("BareBeast"))
                std::cout << "  requests/pipelined " << args << ": " << byClient.at ("KitManager") << " / "
                          << byClient.at ("BareBeast") << " = " << byClient.at ("KitManager") / byClient.at ("BareBeast") << "\n";
    }

private:
    std::map<std::string, std::map<std::string, double>> rates;
};
} // namespace

BENCHMARK (KitManager)->Args ({ 100, 0 })->Args ({ 100, 1 })->Args ({ 1000, 1 })->UseRealTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BareBeast)->Args ({ 100, 0 })->Args ({ 100, 1 })->Args ({ 1000, 1 })->UseRealTime()->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::MessageManager::getInstance();
    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    juce::MessageManager::deleteInstance();
    return 0;
}
