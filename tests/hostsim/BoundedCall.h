#pragma once

#include "HangLimit.h"
#include "hostsim/session/HostSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <thread>
#include <time.h>

namespace ov::test
{
/** The time of this clock now (CLOCK_THREAD_CPUTIME_ID: the processor time this thread has used). */
inline std::chrono::milliseconds clockTime (clockid_t clock)
{
    timespec t {};
    ::clock_gettime (clock, &t);
    return std::chrono::milliseconds (t.tv_sec * 1000 + t.tv_nsec / 1'000'000);
}

/** Runs one call of a stand-in (or anything it does) on a thread of its own and waits for it at most the call's own time
    limit and the hang limit, so a test of a bound ends near that bound and names it instead of
    hanging when the bound is broken. Past the wait it fails naming `bound`, tells the host to
    close and waits once more; a call that still does not end ends the test program with the same
    message (a thread stuck in a built-in cannot be stopped otherwise). */
template <typename Call>
auto callWithin (hostsim::HostSession& host, int callLimitMs, const juce::String& bound, Call call)
{
    using Result = decltype (call());
    auto finished = std::make_shared<std::promise<Result>>();
    auto result = finished->get_future();
    std::thread worker ([finished, call = std::move (call)] { finished->set_value (call()); });
    const auto waited = [&result] (int ms) { return result.wait_for (std::chrono::milliseconds (ms)) == std::future_status::ready; };
    const auto overdue = "the call did not stop at " + bound + ": still running after "
                       + juce::String ((callLimitMs + hangLimitMs) / 1000) + " s";
    if (! waited (callLimitMs + hangLimitMs))
    {
        ADD_FAILURE() << overdue;
        host.shutDown();
        if (! waited (hangLimitMs))
        {
            std::cout << overdue << ", nor when the host closed; the test program ends here" << std::endl;
            std::_Exit (1);
        }
    }
    worker.join();
    return result.get();
}
} // namespace ov::test
