/*
 * Checks that stopping a thread and emptying a thread pool wait for work that notices the stop
 * late. The thread and the pool job share one loop, which goes on for 2.5 s after the stop request
 * and only then sets its flag. Each test reads that flag once the utils call has returned, so a
 * flag still false means the call came back too early.
 */
#include "core/ThreadStop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace
{
// Longer than any fixed stop wait the kit used (250 ms to 2 s), as a job on a loaded machine may take.
constexpr int lateNoticeMs = 2500;

// Notices the stop only after a while, then finishes its job.
void workUntilStopped (const std::function<bool()>& shouldStop, std::atomic<bool>& finished)
{
    while (! shouldStop())
        juce::Thread::sleep (5);
    juce::Thread::sleep (lateNoticeMs);
    finished = true;
}

struct SlowToStopThread final : juce::Thread
{
    SlowToStopThread() : juce::Thread ("Slow to stop") {}
    void run() override { workUntilStopped ([this] { return threadShouldExit(); }, finished); }
    std::atomic<bool> finished { false };
};

struct SlowToStopJob final : juce::ThreadPoolJob
{
    explicit SlowToStopJob (std::atomic<bool>& done) : juce::ThreadPoolJob ("Slow to stop"), finished (done) {}
    JobStatus runJob() override
    {
        started = true;
        workUntilStopped ([this] { return shouldExit(); }, finished);
        return jobHasFinished;
    }
    std::atomic<bool> started { false };
    // A reference to the test's own flag, because the pool deletes the job and the flag is read
    // afterwards.
    std::atomic<bool>& finished;
};
} // namespace

TEST (ThreadStop, AThreadThatNoticesTheStopLateIsWaitedForNotKilled)
{
    SlowToStopThread thread;
    thread.startThread();
    utils::stopThreadAndWait (thread);
    EXPECT_TRUE (thread.finished) << "the thread was stopped before its job ended";
    EXPECT_FALSE (thread.isThreadRunning());
}

TEST (ThreadStop, APoolJobThatNoticesTheStopLateEndsBeforeTheWaitReturns)
{
    std::atomic<bool> finished { false };
    juce::ThreadPool pool { 1 };
    auto* job = new SlowToStopJob (finished);
    pool.addJob (job, true);
    // A job still queued could be removed without running, and finished would then stay false.
    while (! job->started)
        juce::Thread::sleep (5);
    utils::removeAllJobsAndWait (pool);
    EXPECT_TRUE (finished) << "the wait returned while the job was still running, leaving it to the pool's forced stop";
    EXPECT_EQ (pool.getNumJobs(), 0);
}
