#pragma once

#include <condition_variable>
#include <mutex>

namespace ov::test
{
/** Ends the test process, naming the stage, when the framework's start before the first test or
    its shutdown after the last hangs: no test's own limit covers those, and ctest would only kill
    the process at its time-out without a word of where it stood. While tests run it waits. Its
    thread is never joined, so it still watches the static destructors at exit. */
class StageWatchdog
{
public:
    explicit StageWatchdog (int limitMs);
    StageWatchdog (const StageWatchdog&) = delete;
    StageWatchdog& operator= (const StageWatchdog&) = delete;

    /** Starts a stage the process must leave within the limit. */
    void enter (const char* stage);
    /** The tests run under their own limits. */
    void pause();

private:
    void watch();

    const int limitMs;
    std::mutex lock;
    std::condition_variable changed;
    const char* stage = nullptr;
    unsigned long generation = 0;
};
} // namespace ov::test
