/*
 * Runs the built aisim program as a child process and checks what the in-process tests cannot: its
 * command line, the address it listens on, its exit codes and its shutdown on a signal. The
 * serving test learns the port from the program's output, so it has to wait for that line before
 * it connects.
 */
#include "HttpTestClient.h"
#include "RunningProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
const juce::String program (OV_BINARY_DIR "/bin/aisim");

/** The local addresses (as /proc/net/tcp writes them, e.g. "0100007F") listening on a port. */
juce::StringArray listeningAddresses (int port)
{
    juce::StringArray found;
    for (const auto& listener : ov::test::listenersOn (port))
        found.add (listener.address);
    return found;
}
} // namespace

TEST (AiProgram, ServesTheDemoScriptOnLoopbackOnlyAndStopsOnSigterm)
{
    RunningProcess child ({ program, "--port", "0", "--script", OV_SOURCE_DIR "/aisim/demo-script.json" });
    const juce::String listening ("aisim listening on 127.0.0.1:");
    // Waits for the line end after the prefix, since output can arrive in pieces and a port read
    // too early could be cut short, such as 41 for 41873.
    ASSERT_TRUE (ov::test::runUntil ([&] { return child.output().fromFirstOccurrenceOf (listening, false, false).contains ("\n"); }))
        << child.output();
    const int port = child.output().fromFirstOccurrenceOf (listening, false, false).getIntValue();

    // Comparing the whole list also rules out a second listener on another interface.
    EXPECT_EQ (listeningAddresses (port), juce::StringArray { "0100007F" });

    ov::test::HttpTestClient client (port);
    auto verify = client.post ("/api/nvk/auth/verify", juce::JSON::parse (R"({"email":"demo@example.org","code":"246810","machineId":"m","appVersion":"1"})"));
    EXPECT_EQ (verify.status, 200) << verify.body;
    EXPECT_EQ (client.get ("/aisim/records").status, 404) << "control needs --control";

    // The exit code must be 0, so the program has to handle the signal and end normally instead of
    // being killed by it.
    ASSERT_TRUE (child.signal (SIGTERM));
    EXPECT_TRUE (child.waitForExit());
    EXPECT_EQ (child.exitCode(), 0u);
}

TEST (AiProgram, HelpIsAnOptionAndBadOptionsAreRefused)
{
    struct Case
    {
        juce::StringArray args;
        juce::uint32 exitCode;
        const char* output;
    };
    // Help is a success with code 0, while refused options give 2. Port 70000 is above 65535, the
    // highest there is.
    for (auto& c : { Case { { "--help" }, 0, "usage: aisim" }, Case { { "--port", "70000" }, 2, "" }, Case { { "--bogus" }, 2, "" },
                     Case { { "--script", "/nonexistent/script.json" }, 2, "" } })
    {
        juce::ChildProcess child;
        auto args = c.args;
        args.insert (0, program);
        ASSERT_TRUE (child.start (ov::test::dieWithParent (args), juce::ChildProcess::wantStdOut));
        // Reading runs until the child closes its output, so the wait after it is normally short
        // and makes the exit code available.
        const auto out = child.readAllProcessOutput();
        child.waitForProcessToFinish (5000);
        EXPECT_EQ (child.getExitCode(), c.exitCode) << args.joinIntoString (" ");
        EXPECT_TRUE (out.contains (c.output)) << out;
    }
}
