#pragma once

#include "HangLimit.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/types.h>

namespace ov::test
{
/** Gives this test process, and every process it starts, a host process name of its own, so that
    host checks see only the host processes the test starts, never another test's or the user's.
    Only builds with OV_HOST_NAME_SWITCH read it; a Release build's tests use the real name. */
void usePrivateHostProcessName();

/** Whether the kit of this build looks for the host under this test's own name: only builds with
    OV_HOST_NAME_SWITCH do; the kit that ships looks for the host's real process name. */
bool hostNameIsPrivate();

/** The command line that runs the given one as a child killed by SIGKILL when this process ends,
    even by a crash, so no test leaves a kit or a host stand-in running. */
juce::StringArray dieWithParent (const juce::StringArray& command);

/** The processes that run the executable with the given HOME, found through /proc. */
juce::Array<int> processesRunning (const juce::File& executable, const juce::File& home);
} // namespace ov::test

/** Skips a test whose outcome depends on whether a host runs, in a build whose kit looks for the
    host by its real process name: there, a host stand-in or a real host running anywhere on the
    machine would count as the test's own. */
#define OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE()                                                              \
    if (! ov::test::hostNameIsPrivate())                                                                  \
    GTEST_SKIP() << "needs a build with OV_HOST_NAME_SWITCH: this kit looks for the host by its real "    \
                    "process name, so another host on this machine would change the outcome"

/** A child process whose output (stdout and stderr) is collected as it comes. It is killed when
    the test process ends, however that ends (see ov::test::dieWithParent). It starts and reaps its
    child itself, so it signals that child only, and only until it has been reaped: a signal can
    never reach a recycled id, nor (through an id of 0 or below) the test's own process group. */
class RunningProcess
{
public:
    explicit RunningProcess (const juce::StringArray& arguments);
    ~RunningProcess();
    RunningProcess (const RunningProcess&) = delete;
    RunningProcess& operator= (const RunningProcess&) = delete;

    bool started() const noexcept { return pid > 0; }
    /** The child's id while it runs or waits to be reaped; 0 otherwise. */
    int processId();
    bool isRunning();
    /** Pumps the message loop until the process has ended and everything it wrote has been read;
        false on time-out. */
    bool waitForExit (int timeoutMs = ov::test::hangLimitMs);
    /** The exit status, or 128 + the signal that ended it; 0 until it has ended. */
    juce::uint32 exitCode();
    juce::String output() const;
    bool outputContains (const juce::String& text) const;
    /** Pumps the message loop until the output holds text; false on time-out. */
    bool waitForOutput (const juce::String& text, int timeoutMs = ov::test::hangLimitMs);
    /** Sends the signal to the child if it has not been reaped; false when nothing was sent. */
    bool signal (int signalNumber);
    void terminate();
    void kill();

private:
    /** Reaps the child if it has ended; with wait, blocks until it has. */
    void reap (bool wait);
    void readOutput (int fd);

    pid_t pid = 0;
    bool reaped = false;
    juce::uint32 status = 0;
    std::atomic<bool> stopReading { false };
    // Counts the reader's looks at an empty pipe (and its end): one that comes after the child
    // ended has read all the child wrote.
    std::atomic<int> emptyLooks { 0 };
    std::atomic<bool> readerEnded { false };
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
