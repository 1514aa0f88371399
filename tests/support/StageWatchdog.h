#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ov::test
{
/** Ends the test process, naming where it stood, when a stage outlasts its limit: the framework's
    start before the first test or its shutdown after the last, a test's body between its waits
    (its own limit: four times the limit unless the test is slow by design), and a wait of the test (its own time-out and the limit on top, for a
    condition that never returns). ctest would only kill the process at its time-out without a word. Its thread
    is never joined, so it still watches the static destructors at exit. */
class StageWatchdog
{
public:
    StageWatchdog (int limitMs, int bodyLimitMs);
    StageWatchdog (const StageWatchdog&) = delete;
    StageWatchdog& operator= (const StageWatchdog&) = delete;

    /** Starts a stage the process must leave within the limit. */
    void enter (const char* stage);
    /** Nothing to watch until the next stage. */
    void pause();

    /** The test's body starts: it must end or reach a wait within the body's limit. Only this
        thread's waits count as the test's. */
    void startTest (const std::string& name);
    void endTest();

    /** The process's watchdog that test bodies report to (none until one is made so). */
    static void makeTestsReportTo (StageWatchdog* watchdog);

    /** A wait of the running test, from its start to its end, at a place in the source: the
        body's limit starts again when it ends. Nothing when no test runs on this thread. */
    class Wait
    {
    public:
        Wait (std::string place, int timeoutMs);
        ~Wait();
        Wait (const Wait&) = delete;
        Wait& operator= (const Wait&) = delete;

    private:
        StageWatchdog* watchdog;
    };

private:
    using Clock = std::chrono::steady_clock;
    struct Stage
    {
        std::string text;
        int limitMs = 0;
    };

    void watch();
    void set (Stage next);
    void setBody();
    bool beginWait (const std::string& place, int timeoutMs);
    void finishWait();

    const int limitMs;
    const int bodyLimitMs;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Stage> stages; // the framework's or the body's, then the waits within it
    Clock::time_point deadline;
    unsigned long generation = 0;
    std::string test, lastWait;
    std::thread::id testThread;
};
} // namespace ov::test
