// The script that clicks the stand-in's menu for a user (and for the kit-process tests) reads whole
// messages: the stand-in sends a reply longer than one frame in several.
#include "HostStandIn.h"
#include "RunningProcess.h"

#include <gtest/gtest.h>

namespace
{
/** Runs one of the script's own functions in python3 and returns what it printed. */
juce::String runScript (const juce::String& pythonCall, int port)
{
    const juce::String program = "import importlib.util, json, sys\n"
                                 "spec = importlib.util.spec_from_file_location('click', sys.argv[1])\n"
                                 "click = importlib.util.module_from_spec(spec)\n"
                                 "spec.loader.exec_module(click)\n"
                                 "sock = click.connect(int(sys.argv[2]))\n"
                                 "print(json.dumps(" + pythonCall + "))\n";
    RunningProcess python ({ "/usr/bin/env", "python3", "-c", program, OV_SOURCE_DIR "/scripts/host-menu-click.py", juce::String (port) });
    EXPECT_TRUE (python.waitForExit()) << python.output();
    EXPECT_EQ (python.exitCode(), 0u) << python.output();
    return python.output();
}
} // namespace

TEST (HostMenuClickScript, ReadsAReplySentInSeveralFrames)
{
    HostStandIn host;
    const auto started = host.start ({ "--control", "--no-installed", "--score", OV_SOURCE_DIR "/hostsim/demo/demo-score.json" }, 0);
    ASSERT_TRUE (started.wasOk()) << started.getErrorMessage();
    const auto dump = host.control ("dumpScore")["result"];
    // The stand-in's frames hold 4 kB; a shorter dump would not show the fault.
    ASSERT_GT (juce::JSON::toString (dump, true).length(), 16 * 1024);

    const auto printed = juce::JSON::parse (runScript ("click.control(sock, 'dumpScore')", host.port()));
    EXPECT_EQ (juce::JSON::toString (printed, true), juce::JSON::toString (dump, true));
}
