#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <mutex>
#include <thread>

namespace ov::test
{
/** Gives this test process, and every process it starts, a host process name of its own, so that
    host checks see only the host processes the test starts, never another test's or the user's. */
void usePrivateHostProcessName();

/** The command line that runs the given one as a child killed by SIGKILL when this process ends,
    even by a crash, so no test leaves a kit or a host stand-in running. */
juce::StringArray dieWithParent (const juce::StringArray& command);

/** The processes that run the executable with the given HOME, found through /proc. */
juce::Array<int> processesRunning (const juce::File& executable, const juce::File& home);
} // namespace ov::test

/** A child process whose output (stdout and stderr) is collected as it comes. It is killed when
    the test process ends, however that ends (see ov::test::dieWithParent). */
class RunningProcess
{
public:
    explicit RunningProcess (const juce::StringArray& arguments);
    ~RunningProcess();

    bool started() const noexcept { return ok; }
    bool isRunning();
    /** Pumps the message loop until the process has ended; false on time-out. */
    bool waitForExit (int timeoutMs);
    juce::uint32 exitCode();
    juce::String output() const;
    bool outputContains (const juce::String& text) const;
    /** Pumps the message loop until the output holds text; false on time-out. */
    bool waitForOutput (const juce::String& text, int timeoutMs);
    void kill();

private:
    juce::ChildProcess process;
    bool ok = false;
    mutable std::mutex lock;
    juce::String collected;
    std::thread reader;
};

/** A copy of sleep named like the host program (the test's private host name unless another is
    given), so the kit believes the host runs. */
class FakeHost
{
public:
    explicit FakeHost (const juce::File& folder, const juce::String& name = {});
    bool isRunning() { return process != nullptr && process->isRunning(); }
    void end();

private:
    std::unique_ptr<RunningProcess> process;
};
