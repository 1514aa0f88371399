#include "WsTestClient.h"

#include "TestSupport.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

TEST (HostSimProgram, NamesItselfLikeTheHostAndServesConnect)
{
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { OV_BINARY_DIR "/bin/hostsim", "--port", "0", "--no-installed", "--strict",
                                                  "--trust", "utils.Pos", "--plugins", OV_SOURCE_DIR "/tests/hostsim/plugins" },
                              juce::ChildProcess::wantStdOut));
    const auto line = ov::test::readFirstLine (child);
    ASSERT_TRUE (line.startsWith ("hostsim listening on 127.0.0.1:")) << line;
    const int port = line.fromLastOccurrenceOf (":", false, false).getIntValue();

    ov::test::WsTestClient client;
    ASSERT_FALSE (client.connect (port));
    auto pid = client.request (ov::test::jsonObject ({ { "message", "hostsimControl" }, { "command", "processId" } }))["result"];
    EXPECT_EQ (juce::File ("/proc/" + pid.toString() + "/comm").loadFileAsString().trim(), platform::hostProcessName);
    EXPECT_TRUE (platform::isProcessRunning (platform::hostProcessName));
    auto reply = client.request (ov::test::jsonObject ({ { "message", "hostsimControl" }, { "command", "menuEntries" } }));
    EXPECT_EQ (reply["result"][0]["text"].toString(), "Bridge calls");

    EXPECT_TRUE (child.kill());
    child.waitForProcessToFinish (5000);
}

TEST (HostSimProgram, RefusesBadOptions)
{
    for (auto* bad : { "--port=12", "--faults", "--program-version" })
    {
        juce::ChildProcess child;
        ASSERT_TRUE (child.start (juce::StringArray { OV_BINARY_DIR "/bin/hostsim", bad, "{\"nope\": 1}" }, juce::ChildProcess::wantStdOut));
        child.waitForProcessToFinish (5000);
        EXPECT_EQ (child.getExitCode(), 2u) << bad;
    }
}
