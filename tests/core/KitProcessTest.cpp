// The real kit executable, started as a user or the host would start it.
#include <gtest/gtest.h>

#include "RunningProcess.h"
#include "TestSupport.h"
#include "core/Kit.h"
#include "core/KitFolders.h"

namespace
{
struct KitProcessFixture : ::testing::Test
{
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
        if (Kit::isHostRunning())
            GTEST_SKIP() << "a process named like the host runs on this machine";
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
    ASSERT_TRUE (kit->waitForOutput ("Kit core started", 10000)) << kit->output();

    auto second = launch ({ "--open-product", "KYR" });
    ASSERT_TRUE (second->waitForExit (10000)) << second->output();
    EXPECT_EQ (second->exitCode(), 0u);
    EXPECT_FALSE (second->outputContains ("Kit core started")) << second->output();

    ASSERT_TRUE (kit->waitForOutput ("Opening product KYR (first open)", 5000)) << kit->output();
    EXPECT_EQ (kit->output().indexOf ("Opening product KYR"), kit->output().lastIndexOf ("Opening product KYR"));
    EXPECT_TRUE (kit->isRunning());

    kit->kill();
    host.end();
}

TEST_F (KitProcessFixture, TheKitLivesWhileTheHostRunsAndQuitsSoonAfterItEnds)
{
    FakeHost host (home.path());
    ASSERT_TRUE (host.isRunning());

    auto kit = launch ({});
    ASSERT_TRUE (kit->waitForOutput ("Kit core started", 10000)) << kit->output();
    ov::test::pumpFor (1500);
    ASSERT_TRUE (kit->isRunning()) << kit->output();

    host.end();
    ASSERT_TRUE (kit->waitForExit (4000)) << kit->output();
    EXPECT_EQ (kit->exitCode(), 0u);
    EXPECT_TRUE (utils::getKitTempFolder().getChildFile ("AppState.xml").existsAsFile());
}
