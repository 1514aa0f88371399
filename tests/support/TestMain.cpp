// One main for every test binary: the test thread becomes JUCE's message thread,
// and every jassert turns into a test failure.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "CrashReport.h"
#include "HangLimit.h"
#include "LeftModalCheck.h"
#include "PrivateDisplay.h"
#include "RunningProcess.h"
#include "StageWatchdog.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace
{
struct AssertionsFail : juce::Logger
{
    void logMessage (const juce::String& m) override
    {
        if (m.startsWith ("JUCE Assertion failure"))
            ADD_FAILURE() << m;
    }
};

// A bare Xvfb has no window manager, so JUCE's EWMH atom look-ups fail with BadAtom;
// the real application installs the same kind of handler through JUCE itself.
int ignoreXErrors (Display*, XErrorEvent*) { return 0; }

struct JuceEnvironment : ::testing::Environment
{
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    AssertionsFail logger;

    void SetUp() override
    {
        XSetErrorHandler (ignoreXErrors);
        juce::Logger::setCurrentLogger (&logger);
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        gui.reset();
        juce::Logger::setCurrentLogger (nullptr);
    }
};

/** Tells the watchdog and the crash report where the process stands: the framework's start and
    end, and each test. */
struct ProcessStages : ::testing::EmptyTestEventListener
{
    explicit ProcessStages (ov::test::StageWatchdog& w) : watchdog (w) {}
    void OnEnvironmentsSetUpStart (const ::testing::UnitTest&) override { watchdog.enter ("starting the framework before its first test"); }
    void OnEnvironmentsSetUpEnd (const ::testing::UnitTest&) override { watchdog.pause(); }
    void OnEnvironmentsTearDownStart (const ::testing::UnitTest&) override { watchdog.enter ("shutting the framework down after its last test"); }

    void OnTestStart (const ::testing::TestInfo& test) override
    {
        const auto name = std::string (test.test_suite_name()) + "." + test.name();
        ov::test::setCrashedTest (name.c_str());
        watchdog.startTest (name);
    }
    void OnTestEnd (const ::testing::TestInfo&) override
    {
        watchdog.endTest();
        ov::test::setCrashedTest (nullptr);
    }

    ov::test::StageWatchdog& watchdog;
};

/** How long a stage or a test's body may take: the hang limit, or OV_TEST_STAGE_LIMIT_MS for the
    watchdog's own tests. */
int stageLimitMs()
{
    const char* given = std::getenv ("OV_TEST_STAGE_LIMIT_MS");
    return given != nullptr && std::atoi (given) > 0 ? std::atoi (given) : ov::test::hangLimitMs;
}

/** How long a test's body may run between its waits. A table of many cases runs for most of one
    hang limit without waiting in Debug on a loaded machine, and a sanitizer takes several times
    that, so four stage limits, still before ctest's 300 s; a test slow by design, which ctest gives
    a longer limit, names its own in OV_TEST_BODY_LIMIT_MS. */
int bodyLimitMs()
{
    const char* given = std::getenv ("OV_TEST_BODY_LIMIT_MS");
    return given != nullptr && std::atoi (given) > 0 ? std::atoi (given) : 4 * stageLimitMs();
}
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ov::test::installCrashReport();
    // Never deleted: it watches the process's exit too.
    auto* watchdog = new ov::test::StageWatchdog (stageLimitMs(), bodyLimitMs());
    std::optional<ov::test::PrivateDisplay> display;
    if (! ::testing::GTEST_FLAG (list_tests))
    {
        // It opens the display it was given to read its size, which waits for ever on a hung server.
        watchdog->enter ("starting its private display");
        display.emplace();
        watchdog->pause();
    }
    if (display && display->failure().isNotEmpty())
        std::cerr << "tests: " << display->failure() << "; they share the display they were given" << std::endl;
    ov::test::usePrivateHostProcessName();
    ov::test::StageWatchdog::makeTestsReportTo (watchdog);
    ::testing::UnitTest::GetInstance()->listeners().Append (new ProcessStages (*watchdog));
    // After the stages: its end of a test runs first, while the watchdog still names the test.
    ::testing::UnitTest::GetInstance()->listeners().Append (new ov::test::LeftModalCheck);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment);
    const auto result = RUN_ALL_TESTS();
    watchdog->enter ("ending its private display and exiting");
    return result;
}
