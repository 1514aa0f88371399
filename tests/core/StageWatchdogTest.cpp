// The test processes' own watchdog: a framework start or shutdown that hangs ends the process with
// the stage named, where ctest would only kill it at its time-out without a word.
#include "HangLimit.h"
#include "StageWatchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
void sleepMs (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }
} // namespace

TEST (StageWatchdogDeathTest, AStageThatOutlastsItsLimitEndsTheProcessNamingIt)
{
    EXPECT_EXIT (
        {
            ov::test::StageWatchdog watchdog (200);
            watchdog.enter ("shutting the framework down after its last test");
            // A watchdog that never fires ends the test at this bound, not in a hang.
            sleepMs (ov::test::hangLimitMs);
            std::_Exit (0);
        },
        testing::ExitedWithCode (3), "tests: the process hung for 0.2 s shutting the framework down after its last test; ending it");
}
