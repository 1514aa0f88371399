// The test processes' own watchdog and crash report: a framework start or shutdown, a test's body
// or a wait that hangs ends the process with the stage named, and a crash names its signal, its
// test and its stack, where ctest would only kill the process at its time-out, or see it end,
// without a word.
#include "HangLimit.h"
#include "RunningProcess.h"
#include "Sanitizers.h"
#include "StageWatchdog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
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
            ov::test::StageWatchdog watchdog (200, 800);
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

namespace
{
/** This test binary run for one of the StageWatchdogChild tests, with a limit of two seconds. */
struct HangingChild
{
    explicit HangingChild (const char* test)
        : run ({ "/usr/bin/env", "OV_TEST_HANG_ON_PURPOSE=1", "OV_TEST_STAGE_LIMIT_MS=2000",
                 juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                 juce::String ("--gtest_filter=StageWatchdogChild.") + test })
    {
    }

    RunningProcess run;
};

bool askedToHang() { return std::getenv ("OV_TEST_HANG_ON_PURPOSE") != nullptr; }

/** Recurses until the stack runs out: each call hands its frame to the next, so no optimiser makes it a loop. */
int deeper (int depth, volatile char* previous)
{
    volatile char frame[512];
    frame[0] = static_cast<char> (depth + previous[0]);
    return depth > (1 << 30) ? 0 : deeper (depth + 1, frame) + frame[0];
}
} // namespace

// Run only as the children of the tests below, which read what they print as they end.
TEST (StageWatchdogChild, ABodyThatHangsAfterAWait)
{
    if (! askedToHang())
        GTEST_SKIP() << "hangs on purpose, run by StageWatchdog.AHungTestBodyEndsNamingTheTestAndItsLastWait";
    EXPECT_FALSE (ov::test::runUntil ([] { return false; }, 100));
    sleepMs (ov::test::hangLimitMs);
}

TEST (StageWatchdogChild, AWaitWhoseConditionNeverReturns)
{
    if (! askedToHang())
        GTEST_SKIP() << "hangs on purpose, run by StageWatchdog.AHungTestBodyEndsNamingTheTestAndItsLastWait";
    EXPECT_FALSE (ov::test::runUntil ([] { sleepMs (ov::test::hangLimitMs); return false; }, 100));
}

// A table of cases runs tens of seconds without a wait in Debug on a loaded machine, and a
// sanitizer takes several times that: a body is not hung at two and a half limits.
TEST (StageWatchdogChild, ABodyThatWorksTwoAndAHalfLimitsWithoutAWait)
{
    if (! askedToHang())
        GTEST_SKIP() << "run by StageWatchdog.ABodyWorkingLongWithoutAWaitIsNotEnded";
    sleepMs (5000);
}

TEST (StageWatchdog, ABodyWorkingLongWithoutAWaitIsNotEnded)
{
    HangingChild child ("ABodyThatWorksTwoAndAHalfLimitsWithoutAWait");
    EXPECT_TRUE (child.run.waitForExit()) << child.run.output();
    EXPECT_EQ (child.run.exitCode(), 0u) << child.run.output();
}

TEST (StageWatchdog, AHungTestBodyEndsNamingTheTestAndItsLastWait)
{
    const struct
    {
        const char* test;
        const char* told;
    } cases[] = {
        { "ABodyThatHangsAfterAWait", "the process hung for 8.0 s in the body of the test StageWatchdogChild.ABodyThatHangsAfterAWait, "
                                      "after its wait at tests/core/StageWatchdogTest.cpp:" },
        { "AWaitWhoseConditionNeverReturns", "the process hung for 2.1 s in the test StageWatchdogChild.AWaitWhoseConditionNeverReturns, "
                                             "waiting at tests/core/StageWatchdogTest.cpp:" },
    };
    for (const auto& c : cases)
    {
        HangingChild child (c.test);
        EXPECT_TRUE (child.run.waitForExit()) << c.test << " still runs: " << child.run.output();
        EXPECT_EQ (child.run.exitCode(), 3u) << child.run.output();
        EXPECT_TRUE (child.run.outputContains (c.told)) << child.run.output();
    }
}

TEST (StageWatchdog, AWaitThatGivesUpSaysWhereItStoodAndWhatItSaw)
{
    const auto gaveUp = ov::test::runUntil ([] { return false; }, [] { return std::string ("3 of 4 replies"); }, 50);
    EXPECT_FALSE (gaveUp);
    EXPECT_TRUE (juce::String (gaveUp.message()).matchesWildcard ("the wait at tests/core/StageWatchdogTest.cpp:* gave up after 0.05 s; it saw: 3 of 4 replies", false))
        << gaveUp.message();
}

#ifndef OV_TEST_SANITIZED
TEST (CrashReportDeathTest, ACrashNamesItsSignalTheTestAndItsStack)
{
    EXPECT_EXIT (std::raise (SIGSEGV), testing::KilledBySignal (SIGSEGV),
                 "tests: the process ended by SIGSEGV .* in the test CrashReportDeathTest\\.ACrashNamesItsSignalTheTestAndItsStack; "
                 "its stack, innermost first:");
    EXPECT_EXIT (std::abort(), testing::KilledBySignal (SIGABRT),
                 "tests: the process ended by SIGABRT \\(an abort\\) in the test CrashReportDeathTest\\.ACrashNamesItsSignalTheTestAndItsStack");
    // A stack run out leaves the handler a stack of its own, on the test's thread and on any other.
    EXPECT_EXIT ({ volatile char first = 0; deeper (0, &first); }, testing::KilledBySignal (SIGSEGV), "tests: the process ended by SIGSEGV .* in the test CrashReportDeathTest");
    EXPECT_EXIT (std::thread ([] { volatile char first = 0; deeper (0, &first); }).join(), testing::KilledBySignal (SIGSEGV),
                 "tests: the process ended by SIGSEGV .* in the test CrashReportDeathTest\\.ACrashNamesItsSignalTheTestAndItsStack; its stack");
    // An exception that leaves a thread ends the process through std::terminate: its type and text, then the test.
    EXPECT_EXIT (std::thread ([] { throw std::runtime_error ("lost on its thread"); }).join(), testing::KilledBySignal (SIGABRT),
                 "lost on its thread(.|\n)*tests: the process ended by SIGABRT \\(an abort\\) in the test CrashReportDeathTest");
}
#endif
