/*
 * Ends threads and pool jobs by asking, then waiting without limit, with a log line for each
 * interval that passes.
 */
#include "core/ThreadStop.h"

namespace utils
{
namespace
{
constexpr int hangLogEveryMs = 10000;
} // namespace

void stopThreadAndWait (juce::Thread& thread)
{
    thread.signalThreadShouldExit();
    // Wakes a thread sleeping in wait(), so that it sees the exit flag at once.
    thread.notify();
    while (! thread.waitForThreadToExit (hangLogEveryMs))
        juce::Logger::writeToLog ("Still waiting for the thread \"" + thread.getThreadName() + "\" to end");
}

void removeAllJobsAndWait (juce::ThreadPool& pool)
{
    while (! pool.removeAllJobs (true, hangLogEveryMs))
        juce::Logger::writeToLog ("Still waiting for a pool's jobs to end");
}
} // namespace utils
