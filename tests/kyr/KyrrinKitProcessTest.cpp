#include "EngineFixture.h"

#include "RunningProcess.h"

#include <gtest/gtest.h>

// The kit started from the product's shortcut, with no host running: it opens the scan-list
// window on the engine's files and does not quit for the missing host while the product lives.
TEST (KyrKit, HostProcessAbsentTheShortcutKitOpensKyrrinAndStaysAlive)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    kyr::test::EngineFixture engine;
    engine.writeStandardFiles();
    RunningProcess kit (juce::StringArray { OV_APP_PATH, "--open-product", "KYR" });
    ASSERT_TRUE (kit.waitForOutput ("Opening product KYR (first open)")) << kit.output();
    ov::test::pumpFor (3500); // several rounds of the kit's host-alive check
    EXPECT_TRUE (kit.isRunning()) << kit.output();
    kit.kill();
}
