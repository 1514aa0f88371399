#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ov::test
{
/** A named pipe at a path, removed again at the end. A reader that blocks on it is set free
    after the deadline by a writer that hands it a few bytes of no MIDI file, so that code which
    waits on the pipe fails its test instead of hanging it. */
class NamedPipe
{
public:
    explicit NamedPipe (juce::File path, std::chrono::milliseconds deadline = std::chrono::seconds (10))
        : file (std::move (path)), made (::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0)
    {
        if (made)
            releaser = std::thread ([this, deadline] { releaseBlockedReader (deadline); });
    }

    ~NamedPipe()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }
        changed.notify_all();
        if (releaser.joinable())
            releaser.join();
        if (made)
            ::unlink (file.getFullPathName().toRawUTF8());
    }

    /** Whether a reader was found waiting on the pipe at the deadline. */
    bool releasedAReader() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return released;
    }

    const juce::File file;
    const bool made;

private:
    void releaseBlockedReader (std::chrono::milliseconds deadline)
    {
        std::unique_lock<std::mutex> lock (mutex);
        if (changed.wait_for (lock, deadline, [this] { return done; }))
            return;
        // Only a waiting reader lets a writer open without blocking; until the end, look again.
        while (! done)
        {
            if (const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
            {
                [[maybe_unused]] const auto written = ::write (fd, "no MIDI", 7);
                ::close (fd);
                released = true;
                return;
            }
            changed.wait_for (lock, std::chrono::milliseconds (50), [this] { return done; });
        }
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    bool done = false, released = false;
    std::thread releaser;
};
} // namespace ov::test
