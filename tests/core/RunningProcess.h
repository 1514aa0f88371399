#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <mutex>
#include <thread>

/** A child process whose output (stdout and stderr) is collected as it comes. */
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

/** A process named like the host program, so the kit believes the host runs. */
class FakeHost
{
public:
    explicit FakeHost (const juce::File& folder);
    bool isRunning() { return process != nullptr && process->isRunning(); }
    void end();

private:
    std::unique_ptr<RunningProcess> process;
};
