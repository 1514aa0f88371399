#include "ProductKitHost.h"

#include "AssumedMemberLists.h"

#include <csignal>

namespace ov::test
{
namespace
{
juce::Array<int> kitProcessesOf (const juce::File& home)
{
    return processesRunning (juce::File (OV_APP_PATH), home);
}
} // namespace

void ProductKitHost::SetUp()
{
    if (! hasDisplay())
        GTEST_SKIP() << "the kit needs a display";
}

ProductKitHost::~ProductKitHost()
{
    // The host is killed first because its end is what makes the kits end. After 5 seconds, kits
    // still running are found by program and HOME, which also catches any that this fixture did
    // not start itself.
    if (host != nullptr)
        host->kill();
    // Kits end once the host has gone; any left over are stopped here.
    if (! runUntil ([this] { return kitProcessesOf (home.path()).isEmpty(); }, 5000))
        for (auto pid : kitProcessesOf (home.path()))
            ::kill (pid, SIGKILL);
    kit.reset();
    host.reset();
}

void ProductKitHost::startHostAndKit (const juce::String& productCode, const juce::File& score, const juce::StringArray& kitArguments,
                                      int port)
{
    juce::StringArray args { OV_BINARY_DIR "/bin/hostsim", "--port", juce::String (port), "--control" };
    // A default File means that no score was given.
    if (score != juce::File())
        args.addArray ({ "--score", score.getFullPathName() });
    for (const auto& member : AssumedMemberLists::trustedFor ({ AssumedMemberLists::pluginOf (productCode) }))
        args.addArray ({ "--trust", member });
    args.add ("--strict");
    host = std::make_unique<RunningProcess> (args);
    const juce::String listening = "hostsim listening on 127.0.0.1:";
    ASSERT_TRUE (host->waitForOutput (listening)) << host->output();
    // Reads the port from the printed line, so a port the host chose itself works too.
    // RunningProcess adds output a line at a time, so the number is complete once the text before
    // it is found.
    hostPort = host->output().fromFirstOccurrenceOf (listening, false, false).getIntValue();
    juce::StringArray kitCommand { OV_APP_PATH };
    kitCommand.addArray (kitArguments);
    kit = std::make_unique<RunningProcess> (kitCommand);
    ASSERT_TRUE (kit->waitForOutput ("Kit core started")) << kit->output();
}

juce::String ProductKitHost::openFromMenu (const juce::String& entry)
{
    RunningProcess click ({ "/usr/bin/env", "python3", OV_SOURCE_DIR "/scripts/host-menu-click.py", entry, "--port", juce::String (hostPort),
                            "--timeout", juce::String (hangLimitMs / 1000) });
    EXPECT_TRUE (click.waitForExit()) << click.output();
    EXPECT_EQ (click.exitCode(), 0u) << click.output();
    return click.output();
}

bool ProductKitHost::kitSays (const juce::String& text)
{
    // False at once when no kit has been started.
    return kit != nullptr && kit->waitForOutput (text);
}
} // namespace ov::test
