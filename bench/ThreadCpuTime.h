#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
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

/** The median of several measurements, steadier than the mean on a busy machine. */
inline double medianOf (int runs, const std::function<double()>& measure)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back (measure());
    std::sort (times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace ov::bench
