#include "HttpTestClient.h"
#include "RunningProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace
{
const juce::String program (OV_BINARY_DIR "/bin/aisim");

/** The local addresses (as /proc/net/tcp writes them, e.g. "0100007F") listening on a port. */
juce::StringArray listeningAddresses (int port)
{
    juce::StringArray found;
    for (auto* table : { "/proc/net/tcp", "/proc/net/tcp6" })
    {
        juce::StringArray lines;
        lines.addLines (juce::File (table).loadFileAsString());
        for (auto& line : lines)
        {
            auto fields = juce::StringArray::fromTokens (line.trim(), " ", "");
            fields.removeEmptyStrings();
            if (fields.size() > 3 && fields[3] == "0A" && fields[1].fromLastOccurrenceOf (":", false, false).getHexValue32() == port)
                found.add (fields[1].upToLastOccurrenceOf (":", false, false));
        }
    }
    return found;
}
/** The id of this process's child running the program (juce::ChildProcess does not tell it). */
pid_t childNamedAisim()
{
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto stat = entry.getFile().getChildFile ("stat").loadFileAsString();
        const auto afterName = stat.fromLastOccurrenceOf (")", false, false).trim();
        if (stat.contains ("(aisim)") && afterName.upToFirstOccurrenceOf (" ", false, false).isNotEmpty()
            && juce::StringArray::fromTokens (afterName, " ", "")[1].getIntValue() == (int) getpid())
            return (pid_t) entry.getFile().getFileName().getIntValue();
    }
    return 0;
}
} // namespace

TEST (AiProgram, ServesTheDemoScriptOnLoopbackOnlyAndStopsOnSigterm)
{
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (ov::test::dieWithParent ({ program, "--port", "0", "--script", OV_SOURCE_DIR "/aisim/demo-script.json" }),
                              juce::ChildProcess::wantStdOut));
    const auto line = ov::test::readFirstLine (child);
    ASSERT_TRUE (line.startsWith ("aisim listening on 127.0.0.1:")) << line;
    const int port = line.fromLastOccurrenceOf (":", false, false).getIntValue();

    EXPECT_EQ (listeningAddresses (port), juce::StringArray { "0100007F" });

    ov::test::HttpTestClient client (port);
    auto verify = client.post ("/api/nvk/auth/verify", juce::JSON::parse (R"({"email":"demo@example.org","code":"246810","machineId":"m","appVersion":"1"})"));
    EXPECT_EQ (verify.status, 200) << verify.body;
    EXPECT_EQ (client.get ("/aisim/records").status, 404) << "control needs --control";

    const auto pid = childNamedAisim();
    ASSERT_GT (pid, 0);
    ::kill (pid, SIGTERM);
    EXPECT_TRUE (child.waitForProcessToFinish (5000));
    EXPECT_EQ (child.getExitCode(), 0u);
}

TEST (AiProgram, HelpIsAnOptionAndBadOptionsAreRefused)
{
    struct Case
    {
        juce::StringArray args;
        juce::uint32 exitCode;
        const char* output;
    };
    for (auto& c : { Case { { "--help" }, 0, "usage: aisim" }, Case { { "--port", "70000" }, 2, "" }, Case { { "--bogus" }, 2, "" },
                     Case { { "--script", "/nonexistent/script.json" }, 2, "" } })
    {
        juce::ChildProcess child;
        auto args = c.args;
        args.insert (0, program);
        ASSERT_TRUE (child.start (ov::test::dieWithParent (args), juce::ChildProcess::wantStdOut));
        const auto out = child.readAllProcessOutput();
        child.waitForProcessToFinish (5000);
        EXPECT_EQ (child.getExitCode(), c.exitCode) << args.joinIntoString (" ");
        EXPECT_TRUE (out.contains (c.output)) << out;
    }
}
