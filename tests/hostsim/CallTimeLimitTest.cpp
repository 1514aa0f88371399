// A plug-in call is bounded in time as well as in steps: a loop whose every step scans a long text
// stays far below the step limit for minutes.
#include "AssumedMemberLists.h"
#include "BoundedCall.h"

#include "hostsim/session/HostSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace
{
const juce::File runaway (OV_SOURCE_DIR "/tests/hostsim/runaway/Runaway.plg");

bool pinToProcessor (pthread_t thread, int processor)
{
    cpu_set_t one;
    CPU_ZERO (&one);
    CPU_SET (processor, &one);
    return ::pthread_setaffinity_np (thread, sizeof (one), &one) == 0;
}

/** Threads spinning on one processor while they live. */
struct BusyThreads
{
    BusyThreads (int count, int processor)
    {
        for (int i = 0; i < count; ++i)
        {
            threads.emplace_back ([this] { while (! stop) {} });
            pinned = pinToProcessor (threads.back().native_handle(), processor) && pinned;
        }
    }
    ~BusyThreads()
    {
        stop = true;
        for (auto& t : threads)
            t.join();
    }

    std::atomic<bool> stop { false };
    bool pinned = true;
    std::vector<std::thread> threads;
};

hostsim::HostConfig withCallLimit (int ms)
{
    auto config = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
    config.maxCallMs = ms;
    return config;
}
} // namespace

TEST (CallTimeLimit, ACallPastItStopsWithPluginMethodAndLine)
{
    hostsim::HostSession host (withCallLimit (300));
    ASSERT_EQ (host.loadPluginFile (runaway), "");
    const auto result = ov::test::callWithin (host, 300, "the 0.3 s time limit", [&host] { return host.callMethod ("Runaway", "Spin", {}); });
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.startsWith ("Runaway.Spin, line 8: the call ran longer than 0.3 s, the host's time limit for one call"))
        << result.message;
    // The limit is per call: the next one runs in full.
    EXPECT_EQ (host.callMethod ("Runaway", "Quick", {}).value, juce::var ("quick"));
}

TEST (CallTimeLimit, AHostThatIsShuttingDownRunsNoMore)
{
    hostsim::HostSession host (withCallLimit (60000));
    ASSERT_EQ (host.loadPluginFile (runaway), "");
    host.shutDown();
    const auto result = host.callMethod ("Runaway", "Quick", {});
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.contains ("the host is closing")) << result.message;
}

// The limit counts the call's own processor time: a call that shares its processor with busy
// threads takes several times its limit in wall time, and still runs to its end.
TEST (CallTimeLimit, ACallSharingItsProcessorWithBusyThreadsRunsToItsEnd)
{
    cpu_set_t before;
    ASSERT_EQ (::pthread_getaffinity_np (::pthread_self(), sizeof (before), &before), 0);
    const int processor = ::sched_getcpu();
    if (! pinToProcessor (::pthread_self(), processor))
        GTEST_SKIP() << "this thread cannot be pinned to one processor here";
    const juce::String text = "{\n\tCount \"(n) {\nx = 0;\nfor i = 0 to n { x = x + 1; }\nreturn x;\n}\"\n}\n";
    const juce::Array<juce::var> steps { 1'000'000 };
    const auto callOnce = [&] (int limitMs, std::chrono::milliseconds& processor, std::chrono::milliseconds& wall) {
        hostsim::HostSession host (withCallLimit (limitMs));
        EXPECT_EQ (host.loadPluginText ("P", text), "");
        const auto wallStart = ov::test::clockTime (CLOCK_MONOTONIC);
        const auto start = ov::test::clockTime (CLOCK_THREAD_CPUTIME_ID);
        auto result = host.callMethod ("P", "Count", steps);
        processor = ov::test::clockTime (CLOCK_THREAD_CPUTIME_ID) - start;
        wall = ov::test::clockTime (CLOCK_MONOTONIC) - wallStart;
        return result;
    };
    // The least of two runs alone; the limit is twice that, and seven busy threads on the processor
    // give the call an eighth of it.
    std::chrono::milliseconds alone {}, again {}, wall {};
    ASSERT_TRUE (callOnce (600'000, alone, wall).ok());
    ASSERT_TRUE (callOnce (600'000, again, wall).ok());
    const int limitMs = std::max (200, static_cast<int> (std::min (alone, again).count()) * 2);
    hostsim::RunResult shared;
    std::chrono::milliseconds used {};
    {
        BusyThreads busy (7, processor);
        ASSERT_TRUE (busy.pinned);
        shared = callOnce (limitMs, used, wall);
    }
    ::pthread_setaffinity_np (::pthread_self(), sizeof (before), &before);
    ASSERT_GT (wall.count(), limitMs) << "the busy threads did not slow the call past its limit, so this shows nothing: "
                                      << wall.count() << " ms of wall time";
    EXPECT_TRUE (shared.ok()) << "a call of " << used.count() << " ms of processor time, " << wall.count() << " ms of wall time, under a "
                              << limitMs << " ms limit: " << shared.message;
    EXPECT_EQ (shared.value, juce::var (1'000'000));
}
