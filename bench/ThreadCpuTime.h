#pragma once

#include <ctime>

namespace ov::bench
{
/** CPU time of this thread in ms: the machine may be shared, and wall time would count the others. */
inline double threadCpuMs()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}
} // namespace ov::bench
