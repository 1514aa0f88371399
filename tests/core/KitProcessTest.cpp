// The real kit executable, started as a user or the host would start it.
#include <gtest/gtest.h>

#include "RunningProcess.h"
#include "TestSupport.h"
#include "core/Kit.h"
#include "core/KitFolders.h"

#include <csignal>

namespace
{
struct KitProcessFixture : ::testing::Test
{
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
    }

    std::unique_ptr<RunningProcess> launch (const juce::StringArray& arguments)
    {
        juce::StringArray command { OV_APP_PATH };
        command.addArray (arguments);
        return std::make_unique<RunningProcess> (command);
    }

    ov::test::ScopedTempHome home;
};
} // namespace

TEST_F (KitProcessFixture, ASecondLaunchHandsItsProductToTheRunningKitAndEnds)
{
    FakeHost host (home.path());
    ASSERT_TRUE (host.isRunning());

    auto kit = launch ({});
    ASSERT_TRUE (kit->waitForOutput ("Kit core started")) << kit->output();

    // The launch that only hands over starts no windowing: it runs without a display.
    auto second = std::make_unique<RunningProcess> (juce::StringArray { "/usr/bin/env", "-u", "DISPLAY", OV_APP_PATH, "--open-product", "KYR" });
    ASSERT_TRUE (second->waitForExit()) << second->output();
    EXPECT_EQ (second->exitCode(), 0u);
    EXPECT_FALSE (second->outputContains ("Kit core started")) << second->output();

    ASSERT_TRUE (kit->waitForOutput ("Opening product KYR (first open)")) << kit->output();
    EXPECT_EQ (kit->output().indexOf ("Opening product KYR"), kit->output().lastIndexOf ("Opening product KYR"));
    EXPECT_TRUE (kit->isRunning());

    kit->kill();
    host.end();
}

// A kit that holds the lock but never takes the command line (hung, or stopped in a debugger).
TEST_F (KitProcessFixture, ALaunchThatNoRunningKitAnswersEndsWithAnErrorAndStartsNothing)
{
    const auto lock = utils::getKitTempFolder().getChildFile ("instance.lock");
    ASSERT_TRUE (lock.getParentDirectory().createDirectory());
    RunningProcess holder ({ "/usr/bin/flock", lock.getFullPathName(), "/usr/bin/sleep", "60" });
    ASSERT_TRUE (ov::test::runUntil ([&lock]
    {
        juce::ChildProcess probe;
        return probe.start (juce::StringArray { "/usr/bin/flock", "-n", lock.getFullPathName(), "/usr/bin/true" }) && probe.waitForProcessToFinish (2000)
            && probe.getExitCode() != 0;
    }));

    auto second = launch ({ "--hub" });
    ASSERT_TRUE (second->waitForExit()) << second->output();
    EXPECT_EQ (second->exitCode(), 1u);
    EXPECT_TRUE (second->outputContains ("Another kit is running but does not answer; this launch ends.")) << second->output();
    EXPECT_FALSE (second->outputContains ("Kit core started")) << second->output();
    holder.kill();
}

// libcurl and the libraries it needs took half the start of every launch, which the host makes on
// every menu click; it is opened on the first web request instead.
TEST_F (KitProcessFixture, TheKitStartsWithoutTheWebLibrary)
{
    FakeHost host (home.path());
    ASSERT_TRUE (host.isRunning());
    auto kit = launch ({});
    ASSERT_TRUE (kit->waitForOutput ("Kit core started")) << kit->output();
    const auto maps = juce::File ("/proc/" + juce::String (kit->processId()) + "/maps").loadFileAsString();
    ASSERT_TRUE (maps.contains (juce::File (OV_APP_PATH).getFileName())) << maps;
    EXPECT_TRUE (maps.contains ("libfreetype")) << "the libraries it needs are linked as before";
    EXPECT_FALSE (maps.contains ("libcurl")) << maps;
    kit->kill();
    host.end();
}

TEST_F (KitProcessFixture, TheKitLivesWhileTheHostRunsAndQuitsSoonAfterItEnds)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    FakeHost host (home.path());
    ASSERT_TRUE (host.isRunning());

    auto kit = launch ({});
    ASSERT_TRUE (kit->waitForOutput ("Kit core started")) << kit->output();
    ov::test::pumpFor (1500);
    ASSERT_TRUE (kit->isRunning()) << kit->output();

    host.end();
    ASSERT_TRUE (kit->waitForExit()) << kit->output();
    EXPECT_EQ (kit->exitCode(), 0u);
    EXPECT_TRUE (utils::getKitTempFolder().getChildFile ("AppState.xml").existsAsFile());
}

TEST_F (KitProcessFixture, HostTriggersReachTheRunningKitThroughTheOutbox)
{
    FakeHost host (home.path());
    ASSERT_TRUE (host.isRunning());
    const auto outbox = utils::getKitTempFolder().getChildFile ("hostOutbox.txt");
    ASSERT_TRUE (outbox.getParentDirectory().createDirectory());
    ASSERT_TRUE (outbox.replaceWithText ("H1:KYR.USER_TRIGGER|\r\n"));

    auto kit = launch ({});
    ASSERT_TRUE (kit->waitForOutput ("Opening product KYR (first open)")) << kit->output();

    // As the companion does: append the trigger, then launch the kit without options.
    ASSERT_TRUE (outbox.appendText ("H2:CVN.USER_TRIGGER|from the score\r\n"));
    auto second = launch ({});
    ASSERT_TRUE (second->waitForExit()) << second->output();
    EXPECT_EQ (second->exitCode(), 0u);

    ASSERT_TRUE (kit->waitForOutput ("Opening product CVN (first open)")) << kit->output();
    EXPECT_FALSE (kit->outputContains ("Opening product KYR\n")) << "a trigger is delivered once";

    kit->kill();
    host.end();
}

TEST_F (KitProcessFixture, TermAndInterruptEndTheKitLikeAQuitThatSavesItsState)
{
    FakeHost host (home.path());
    ASSERT_TRUE (host.isRunning());
    const auto appState = utils::getKitTempFolder().getChildFile ("AppState.xml");

    for (const int signalNumber : { SIGTERM, SIGINT })
    {
        SCOPED_TRACE (signalNumber);
        appState.deleteFile();
        auto kit = launch ({});
        ASSERT_TRUE (kit->waitForOutput ("Kit core started")) << kit->output();
        const auto pids = ov::test::processesRunning (juce::File (OV_APP_PATH), home.path());
        ASSERT_EQ (pids.size(), 1) << kit->output();

        ASSERT_EQ (::kill (pids[0], signalNumber), 0);
        ASSERT_TRUE (kit->waitForExit()) << kit->output();
        EXPECT_EQ (kit->exitCode(), 0u);
        EXPECT_TRUE (appState.existsAsFile()) << kit->output();
    }
}

TEST_F (KitProcessFixture, WithoutAWindowManagerTheKitAsksForNoPropertyByAMissingName)
{
    // The test display runs no window manager. A debug kit prints every X error it is sent.
    auto kit = launch ({}); // no host runs: the kit shows its hub window
    ASSERT_TRUE (kit->waitForOutput ("Kit core started")) << kit->output();
    ov::test::pumpFor (2500); // the framework checks its windows' state as they show
    EXPECT_FALSE (kit->outputContains ("BadAtom")) << kit->output();
    kit->kill();
}
