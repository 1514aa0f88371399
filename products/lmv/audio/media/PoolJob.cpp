/*
 * Runs one stored function as a pool job, passing shouldExit as its stop test; the job finishes
 * after one run.
 */
#include "products/lmv/audio/media/PoolJob.h"

namespace lmv
{
PoolJob::PoolJob (juce::String name, Work workToRun)
    : juce::ThreadPoolJob (name), poolName (std::move (name)), work (std::move (workToRun))
{
}

juce::ThreadPoolJob::JobStatus PoolJob::runJob()
{
    juce::Thread::setCurrentThreadName (poolName);
    work ([this] { return shouldExit(); });
    return jobHasFinished;
}
} // namespace lmv
