/*
 * Runs a child process and gathers both of its output streams on a second thread into one string,
 * which callers read under a mutex. Waiting polls through runUntil, either for the process to end
 * or for some text to appear. The destructor ends the child before it joins the thread, because
 * the thread leaves its loop only when a read brings no more output.
 */
#include "RunningProcess.h"

#include "TestSupport.h"

RunningProcess::RunningProcess (const juce::StringArray& arguments)
{
    ok = process.start (arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    if (ok)
        reader = std::thread ([this]
        {
            // The framework's read waits until its buffer is full, so read a byte at a time.
            juce::MemoryOutputStream line;
            char c = 0;
            while (process.readProcessOutput (&c, 1) == 1)
            {
                line.writeByte (c);
                // Text is published in whole lines, so a UTF-8 character of several bytes is never
                // decoded in halves.
                if (c == '\n')
                {
                    std::lock_guard<std::mutex> guard (lock);
                    collected += line.toString();
                    line.reset();
                }
            }
            // A last line without a newline becomes visible only here, once the output has ended.
            std::lock_guard<std::mutex> guard (lock);
            collected += line.toString();
        });
}

RunningProcess::~RunningProcess()
{
    kill();
    if (reader.joinable())
        reader.join();
}

bool RunningProcess::isRunning()
{
    return ok && process.isRunning();
}

bool RunningProcess::waitForExit (int timeoutMs)
{
    return ov::test::runUntil ([this] { return ! isRunning(); }, timeoutMs);
}

juce::uint32 RunningProcess::exitCode()
{
    return process.getExitCode();
}

juce::String RunningProcess::output() const
{
    std::lock_guard<std::mutex> guard (lock);
    return collected;
}

bool RunningProcess::outputContains (const juce::String& text) const
{
    return output().contains (text);
}

bool RunningProcess::waitForOutput (const juce::String& text, int timeoutMs)
{
    return ov::test::runUntil ([this, text] { return outputContains (text); }, timeoutMs);
}

void RunningProcess::kill()
{
    if (isRunning())
        process.kill();
}

FakeHost::FakeHost (const juce::File& folder)
{
    const auto executable = folder.getChildFile ("Sibelius.exe");
    // If the copy fails, process stays null: isRunning() is then false and end() does nothing.
    if (juce::File ("/bin/sleep").copyFileTo (executable))
    {
        executable.setExecutePermission (true);
        process = std::make_unique<RunningProcess> (juce::StringArray { executable.getFullPathName(), "300" });
    }
}

void FakeHost::end()
{
    if (process != nullptr)
    {
        process->kill();
        process->waitForExit (5000);
    }
}
