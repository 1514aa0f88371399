#pragma once

#include <juce_core/juce_core.h>

namespace utils
{
/** Asks the thread to end and waits until it has: a thread killed by force mid-job leaves locks,
    files and shared objects half-changed. A wait that outlasts a hang bound is logged, then goes on. */
void stopThreadAndWait (juce::Thread& thread);

/** Asks the pool's running jobs to end, drops the queued ones and waits until the running ones
    have returned, so that the pool's own short stop finds only idle threads. */
void removeAllJobsAndWait (juce::ThreadPool& pool);
} // namespace utils
