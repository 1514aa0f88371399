#include "RunningProcess.h"

#include "TestSupport.h"
#include "platform/Platform.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace ov::test
{
void usePrivateHostProcessName()
{
    // The kernel keeps 15 characters of a process name.
    ::setenv ("OV_HOST_PROCESS_NAME", ("ovhost-" + juce::String ((int) ::getpid())).toRawUTF8(), 1);
}

juce::StringArray dieWithParent (const juce::StringArray& command)
{
    juce::StringArray guarded { OV_DIE_WITH_PARENT_PATH, juce::String ((int) ::getpid()) };
    guarded.addArray (command);
    return guarded;
}

juce::Array<int> processesRunning (const juce::File& executable, const juce::File& home)
{
    juce::Array<int> pids;
    const std::string wanted = ("HOME=" + home.getFullPathName()).toStdString();
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto dir = entry.getFile();
        if (! dir.getFileName().containsOnly ("0123456789") || juce::File (dir.getChildFile ("exe").getLinkedTarget()) != executable)
            continue;
        // /proc files report no size, so they are read to their end.
        std::ifstream environ (dir.getChildFile ("environ").getFullPathName().toStdString(), std::ios::binary);
        for (std::string variable; std::getline (environ, variable, '\0');)
            if (variable == wanted)
                pids.add (dir.getFileName().getIntValue());
    }
    return pids;
}
} // namespace ov::test

RunningProcess::RunningProcess (const juce::StringArray& arguments)
{
    ok = process.start (ov::test::dieWithParent (arguments), juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    if (ok)
        reader = std::thread ([this]
        {
            // The framework's read waits until its buffer is full, so read a byte at a time.
            juce::MemoryOutputStream line;
            char c = 0;
            while (process.readProcessOutput (&c, 1) == 1)
            {
                line.writeByte (c);
                if (c == '\n')
                {
                    std::lock_guard<std::mutex> guard (lock);
                    collected += line.toString();
                    line.reset();
                }
            }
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

FakeHost::FakeHost (const juce::File& folder, const juce::String& name)
{
    const auto executable = folder.getChildFile (name.isNotEmpty() ? name : platform::hostProcessName());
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
