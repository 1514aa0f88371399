// The test processes' own watchdog: a framework start or shutdown that hangs ends the process with
// the stage named, where ctest would only kill it at its time-out without a word.
#include "HangLimit.h"
#include "RunningProcess.h"
#include "StageWatchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
void sleepMs (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }

/** A display whose server takes connections and never answers, as a hung one does: a listener on
    the display's abstract socket (the first place a client looks) that accepts nothing. */
struct SilentDisplay
{
    SilentDisplay()
    {
        fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
        for (int n = 4000; fd >= 0 && n < 5000 && number.isEmpty(); ++n)
        {
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            const auto path = "/tmp/.X11-unix/X" + std::to_string (n);
            std::memcpy (address.sun_path + 1, path.data(), path.size());
            const auto length = static_cast<socklen_t> (offsetof (sockaddr_un, sun_path) + 1 + path.size());
            if (::bind (fd, reinterpret_cast<const sockaddr*> (&address), length) == 0 && ::listen (fd, 8) == 0)
                number = juce::String (n);
        }
    }
    ~SilentDisplay()
    {
        if (fd >= 0)
            ::close (fd);
    }

    int fd = -1;
    juce::String number;
};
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

// A test process given a display whose server hangs waits for ever in opening it to read its size,
// before any test: the start of its private display is a stage too.
TEST (StageWatchdog, ATestProcessGivenAHungDisplayEndsNamingTheStartOfItsOwn)
{
    SilentDisplay given;
    ASSERT_TRUE (given.number.isNotEmpty()) << "no display number free to stand in for a hung server";
    RunningProcess tests ({ "/usr/bin/env", "DISPLAY=:" + given.number, "OV_TEST_STAGE_LIMIT_MS=5000",
                            juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(), "--gtest_filter=NoSuch.Test" });
    EXPECT_TRUE (tests.waitForExit()) << "still waiting for the display that never answers: " << tests.output();
    EXPECT_EQ (tests.exitCode(), 3u) << tests.output();
    EXPECT_TRUE (tests.outputContains ("tests: the process hung for 5.0 s starting its private display; ending it")) << tests.output();
}
