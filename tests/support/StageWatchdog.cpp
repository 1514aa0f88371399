/*
 * Ends the process when its current stage runs past a deadline. The stages form a stack under one
 * lock: the framework's stage or a test's body at the bottom, the test's waits above it, and the
 * top one sets the deadline. Each change of stage bumps a generation count and wakes the detached
 * thread, which then sleeps towards the new deadline. Wait objects find the watchdog through one
 * atomic pointer, so waiting code needs no reference to it.
 */
#include "StageWatchdog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace ov::test
{
namespace
{
std::atomic<StageWatchdog*> reportedTo { nullptr };
} // namespace

StageWatchdog::StageWatchdog (int limit, int bodyLimit) : limitMs (limit), bodyLimitMs (bodyLimit)
{
    // The thread uses this object until the process ends, so the object must never be destroyed.
    std::thread ([this] { watch(); }).detach();
}

// The caller holds the lock, since the thread reads the stages and the deadline under it.
void StageWatchdog::set (Stage next)
{
    stages = { std::move (next) };
    deadline = Clock::now() + std::chrono::milliseconds (stages.back().limitMs);
    ++generation;
    changed.notify_all();
}

void StageWatchdog::enter (const char* stage)
{
    const std::lock_guard<std::mutex> l (lock);
    test.clear();
    set ({ stage, limitMs });
}

void StageWatchdog::pause()
{
    const std::lock_guard<std::mutex> l (lock);
    test.clear();
    stages.clear();
    ++generation;
    changed.notify_all();
}

void StageWatchdog::startTest (const std::string& name)
{
    const std::lock_guard<std::mutex> l (lock);
    test = name;
    lastWait.clear();
    testThread = std::this_thread::get_id();
    setBody();
}

void StageWatchdog::endTest() { pause(); }

void StageWatchdog::setBody()
{
    set ({ "in the body of the test " + test + (lastWait.empty() ? ", before any wait" : ", after its wait at " + lastWait), bodyLimitMs });
}

// False leaves nothing on the stack, and Wait then forgets the watchdog, so that finishWait()
// never takes off a stage that was not pushed.
bool StageWatchdog::beginWait (const std::string& place, int timeoutMs)
{
    const std::lock_guard<std::mutex> l (lock);
    if (test.empty() || std::this_thread::get_id() != testThread)
        return false;
    // The wait ends itself at its time-out; the watchdog only meets a condition that never returns.
    stages.push_back ({ "in the test " + test + ", waiting at " + place, timeoutMs + limitMs });
    lastWait = place;
    deadline = Clock::now() + std::chrono::milliseconds (stages.back().limitMs);
    ++generation;
    changed.notify_all();
    return true;
}

void StageWatchdog::finishWait()
{
    const std::lock_guard<std::mutex> l (lock);
    // Three stages are the body, an outer wait and this one; with two, only the body is left and
    // it starts afresh.
    if (stages.size() > 2)
    {
        // The wait this one ran within goes on, with a fresh limit of its own.
        stages.pop_back();
        deadline = Clock::now() + std::chrono::milliseconds (stages.back().limitMs);
        ++generation;
        changed.notify_all();
    }
    else if (! test.empty())
        setBody();
}

void StageWatchdog::makeTestsReportTo (StageWatchdog* watchdog) { reportedTo = watchdog; }

StageWatchdog::Wait::Wait (std::string place, int timeoutMs) : watchdog (reportedTo.load())
{
    if (watchdog != nullptr && ! watchdog->beginWait (place, timeoutMs))
        watchdog = nullptr;
}

StageWatchdog::Wait::~Wait()
{
    if (watchdog != nullptr)
        watchdog->finishWait();
}

void StageWatchdog::watch()
{
    std::unique_lock<std::mutex> l (lock);
    for (;;)
    {
        const auto watched = generation;
        if (stages.empty())
        {
            changed.wait (l, [&] { return generation != watched; });
            continue;
        }
        // False means the deadline passed with the generation unchanged; a spurious wake-up goes
        // back to sleep.
        if (changed.wait_until (l, deadline, [&] { return generation != watched; }))
            continue;
        std::fprintf (stderr, "tests: the process hung for %.1f s %s; ending it\n", stages.back().limitMs / 1000.0, stages.back().text.c_str());
        std::fflush (stderr);
        // Skips destructors and exit handlers, which could hang in turn.
        std::_Exit (3);
    }
}
} // namespace ov::test
