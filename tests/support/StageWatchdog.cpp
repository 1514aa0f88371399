#include "StageWatchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace ov::test
{
StageWatchdog::StageWatchdog (int limit) : limitMs (limit)
{
    std::thread ([this] { watch(); }).detach();
}

void StageWatchdog::enter (const char* newStage)
{
    const std::lock_guard<std::mutex> l (lock);
    stage = newStage;
    ++generation;
    changed.notify_all();
}

void StageWatchdog::pause() { enter (nullptr); }

void StageWatchdog::watch()
{
    std::unique_lock<std::mutex> l (lock);
    for (;;)
    {
        const auto watched = generation;
        if (stage == nullptr)
        {
            changed.wait (l, [&] { return generation != watched; });
            continue;
        }
        if (changed.wait_for (l, std::chrono::milliseconds (limitMs), [&] { return generation != watched; }))
            continue;
        std::fprintf (stderr, "tests: the process hung for %.1f s %s; ending it\n", limitMs / 1000.0, stage);
        std::fflush (stderr);
        std::_Exit (3);
    }
}
} // namespace ov::test
