/*
 * Starts child programs and collects their output on a reader thread, while the test thread pumps
 * messages and polls for the result. The reader shares its text under a lock and its progress
 * through atomics; the child's id and exit status belong to the calling thread. Signals and
 * reaping are tied together, so that an id is not used after the child has been collected. The
 * free functions give the host a private process name and find processes through /proc.
 */
#include "RunningProcess.h"

#include "TestSupport.h"
#include "platform/Platform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ov::test
{
// The prefix takes 7 of those characters, which leaves 8 for the process id.
void usePrivateHostProcessName()
{
    // The kernel keeps 15 characters of a process name.
    ::setenv ("OV_HOST_PROCESS_NAME", ("ovhost-" + juce::String ((int) ::getpid())).toRawUTF8(), 1);
}

bool hostNameIsPrivate()
{
    // Setting the variable is not enough: the platform code must also report that name, which a
    // build that ignores the variable does not.
    const char* own = std::getenv ("OV_HOST_PROCESS_NAME");
    return own != nullptr && platform::hostProcessName() == juce::String::fromUTF8 (own);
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
    // Whole entries are compared, so a HOME of /tmp/a does not match /tmp/ab. A process whose
    // environment cannot be read yields no entries and is left out.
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
    const auto command = ov::test::dieWithParent (arguments);
    std::vector<std::string> strings;
    for (const auto& argument : command)
        strings.push_back (argument.toStdString());
    // The pointers are taken only once all strings are stored, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    std::vector<char*> argv;
    for (auto& argument : strings)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    int out[2];
    // Close-on-exec keeps the pipe out of other children. The copies made by dup2 lose that flag,
    // so this child keeps its stdout and stderr. The parent closes its own write end after the
    // spawn, or the reader would never see the end of the output.
    if (::pipe2 (out, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init (&actions);
    ::posix_spawn_file_actions_adddup2 (&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2 (&actions, out[1], STDERR_FILENO);
    pid_t child = 0;
    const auto failed = ::posix_spawn (&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy (&actions);
    ::close (out[1]);
    // pid stays 0 and no reader is started, so started() is false and signals are not sent.
    if (failed != 0)
    {
        ::close (out[0]);
        return;
    }
    pid = child;
    // The reader owns the descriptor from here and closes it when it ends.
    reader = std::thread ([this, fd = out[0]] { readOutput (fd); });
}

RunningProcess::~RunningProcess()
{
    // The kill has to come before the blocking reap, which would otherwise wait for the child to
    // end by itself.
    kill();
    reap (true);
    // Children of the child may hold the output open; what they wrote so far is read, then no more.
    stopReading = true;
    if (reader.joinable())
        reader.join();
}

void RunningProcess::readOutput (int fd)
{
    // Bytes are gathered up to a newline before they become text, so a UTF-8 character split
    // between two reads stays whole. An unfinished line is therefore not visible to waitForOutput
    // until the reader ends.
    juce::MemoryOutputStream line;
    const auto keep = [&]
    {
        std::lock_guard<std::mutex> guard (lock);
        collected += line.toString();
        line.reset();
    };
    // Once told to stop, what is already there is read (a bounded amount), then no more.
    for (int readsWhileStopping = 0; readsWhileStopping < 64;)
    {
        // Read once per pass, so that the poll time and the checks after it agree even if the flag
        // changes meanwhile.
        const bool stopping = stopReading;
        pollfd readable { fd, POLLIN, 0 };
        const auto ready = ::poll (&readable, 1, stopping ? 0 : 50);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || (ready == 0 && stopping))
            break;
        if (ready == 0)
        {
            ++emptyLooks;
            continue;
        }
        // Caps the reading after a stop at 64 reads of 4096 bytes, 262144 in all, in case a
        // surviving grandchild keeps writing.
        readsWhileStopping += stopping ? 1 : 0;
        char buffer[4096];
        const auto count = ::read (fd, buffer, sizeof (buffer));
        if (count <= 0)
            break;
        for (ssize_t i = 0; i < count; ++i)
        {
            line.writeByte (buffer[i]);
            if (buffer[i] == '\n')
                keep();
        }
    }
    // Keeps a last line without a newline. readerEnded is set after this, so whoever sees it true
    // finds the output complete.
    keep();
    ::close (fd);
    readerEnded = true;
}

void RunningProcess::reap (bool wait)
{
    // The id must be positive: waitpid with 0 or -1 would collect some other child.
    if (pid <= 0 || reaped)
        return;
    int result = 0;
    pid_t done = 0;
    do
        done = ::waitpid (pid, &result, wait ? 0 : WNOHANG);
    while (done < 0 && errno == EINTR);
    if (done == 0)
        return;
    // Also set when waitpid fails, so no signal is sent to an id that is no longer known to be the
    // child's; the status then stays 0.
    reaped = true;
    // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 137.
    if (done == pid)
        status = WIFEXITED (result) ? (juce::uint32) WEXITSTATUS (result) : 128u + (juce::uint32) WTERMSIG (result);
}

int RunningProcess::processId()
{
    reap (false);
    return reaped ? 0 : (int) pid;
}

bool RunningProcess::isRunning()
{
    return processId() > 0;
}

bool RunningProcess::waitForExit (int timeoutMs)
{
    if (! ov::test::runUntil ([this] { return ! isRunning(); }, timeoutMs))
        return false;
    // On a busy machine the reader may not yet have run since the child's last words: they are in
    // the pipe until a look begun after now finds it empty (the second look from now: the first may
    // have begun before).
    const int looksBefore = emptyLooks;
    // With 7 looks before, this waits for the ninth. It has the full time-out again, so the whole
    // call may take twice timeoutMs.
    return ov::test::runUntil ([this, looksBefore]
    {
        return ! reader.joinable() || readerEnded || emptyLooks > looksBefore + 1;
    }, timeoutMs);
}

juce::uint32 RunningProcess::exitCode()
{
    reap (false);
    return status;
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

bool RunningProcess::signal (int signalNumber)
{
    // Until it is reaped, the id stays the child's, even after it has ended.
    return ! reaped && pid > 0 && ::kill (pid, signalNumber) == 0;
}

void RunningProcess::terminate()
{
    signal (SIGTERM);
}

void RunningProcess::kill()
{
    signal (SIGKILL);
}

FakeHost::FakeHost (const juce::File& folder, const juce::String& name)
{
    const auto executable = folder.getChildFile (name.isNotEmpty() ? name : platform::hostProcessName());
    // If the copy fails, process stays null and isRunning() is false.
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
        // Waiting also reaps the child, which would otherwise remain in the process table as a
        // zombie.
        process->kill();
        process->waitForExit (5000);
    }
}
