#pragma once

#include <atomic>

namespace hostsim
{
/** A count that moves on about every millisecond while a plug-in call runs, kept by a thread of
    its own. The interpreter compares it after every statement and operator: a changed count is
    its cue to read the clocks, the memory and the closing flag, which cost more than a quick
    step, so however slow or quick its steps, a call looks at its limits every millisecond or so. */
class LimitTicker
{
public:
    static unsigned now() { return count().load (std::memory_order_relaxed); }
    /** Moves the count at once: whatever runs looks at its limits at its next step. */
    static void nudge() { count().fetch_add (1, std::memory_order_relaxed); }

    /** Keeps the count moving while it lives; the thread sleeps while no call runs. */
    class Running
    {
    public:
        Running();
        ~Running();
        Running (const Running&) = delete;
        Running& operator= (const Running&) = delete;
    };

private:
    static std::atomic<unsigned>& count();
};
} // namespace hostsim
