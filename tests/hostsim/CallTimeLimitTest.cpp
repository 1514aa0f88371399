// A plug-in call is bounded in time as well as in steps: a loop whose every step scans a long text
// stays far below the step limit for minutes.
#include "AssumedMemberLists.h"

#include "hostsim/session/HostSession.h"

#include <gtest/gtest.h>

namespace
{
const juce::File runaway (OV_SOURCE_DIR "/tests/hostsim/runaway/Runaway.plg");

hostsim::HostConfig withCallLimit (int ms)
{
    auto config = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
    config.maxCallMs = ms;
    return config;
}
} // namespace

TEST (CallTimeLimit, ACallPastItStopsWithPluginMethodAndLine)
{
    hostsim::HostSession host (withCallLimit (300));
    ASSERT_EQ (host.loadPluginFile (runaway), "");
    const auto result = host.callMethod ("Runaway", "Spin", {});
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.startsWith ("Runaway.Spin, line 8: the call ran longer than 0.3 s, the host's time limit for one call"))
        << result.message;
    // The limit is per call: the next one runs in full.
    EXPECT_EQ (host.callMethod ("Runaway", "Quick", {}).value, juce::var ("quick"));
}

TEST (CallTimeLimit, AHostThatIsShuttingDownRunsNoMore)
{
    hostsim::HostSession host (withCallLimit (60000));
    ASSERT_EQ (host.loadPluginFile (runaway), "");
    host.shutDown();
    const auto result = host.callMethod ("Runaway", "Quick", {});
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.contains ("the host is closing")) << result.message;
}
