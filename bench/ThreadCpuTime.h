#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

namespace ov::bench
{
/** CPU time of this thread in ms: the machine may be shared, and wall time would count the others. */
inline double threadCpuMs()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

/** This thread's CPU time of one call in ms. */
template <typename Fn>
double cpuMillisecondsOf (Fn&& fn)
{
    const auto start = threadCpuMs();
    fn();
    return threadCpuMs() - start;
}

/** The median of measurements, steadier than the mean on a busy machine. */
inline double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

/** A call and its baseline, each timed in this thread's CPU time at every run. The second of the
    two reuses memory the first freed, so which goes first alternates from run to run. */
struct TimedInTurns
{
    std::vector<double> subjectMs, baselineMs;
    bool subjectFirst = false;

    template <typename Subject, typename Baseline>
    void measure (Subject&& subject, Baseline&& baseline)
    {
        if (std::exchange (subjectFirst, ! subjectFirst))
            subjectMs.push_back (cpuMillisecondsOf (subject)), baselineMs.push_back (cpuMillisecondsOf (baseline));
        else
            baselineMs.push_back (cpuMillisecondsOf (baseline)), subjectMs.push_back (cpuMillisecondsOf (subject));
    }
};

inline double medianOf (int runs, const std::function<double()>& measure)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back (measure());
    return median (std::move (times));
}
} // namespace ov::bench
