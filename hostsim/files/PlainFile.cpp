#include "hostsim/files/PlainFile.h"

#include "platform/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostsim
{
namespace
{
PlainFile::Result failure (const juce::File& file, const juce::String& why)
{
    return { false, {}, file.getFullPathName() + ": " + why };
}

/** Reads the open file to its end, at most maxBytes; false past them or on a read error. */
bool readAll (int fd, size_t maxBytes, juce::MemoryBlock& into)
{
    char buffer[65536];
    for (;;)
    {
        const auto got = ::read (fd, buffer, sizeof (buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (into.getSize() + static_cast<size_t> (got) > maxBytes)
            return false;
        into.append (buffer, static_cast<size_t> (got));
    }
}
} // namespace

PlainFile::Result PlainFile::read (const juce::File& file, size_t maxBytes)
{
    // Opened without waiting, then judged by what was opened: a pipe put in the file's place
    // after a look at its name is refused all the same.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        // A socket cannot be opened at all: say what it is all the same.
        struct stat info {};
        if (::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && ! S_ISREG (info.st_mode))
            return failure (file, "not a regular file (" + platform::kindOfNode (info.st_mode) + "); not read");
        return failure (file, "the file cannot be read");
    }
    Result result;
    struct stat info {};
    if (::fstat (fd, &info) != 0)
        result = failure (file, "the file cannot be read");
    else if (! S_ISREG (info.st_mode))
        result = failure (file, "not a regular file (" + platform::kindOfNode (info.st_mode) + "); not read");
    else if (static_cast<juce::uint64> (info.st_size) > maxBytes)
        result = failure (file, "larger than " + juce::String (static_cast<juce::uint64> (maxBytes >> 20)) + " MiB; not read");
    else if (! readAll (fd, maxBytes, result.bytes))
        result = failure (file, "the file cannot be read, or grew past " + juce::String (static_cast<juce::uint64> (maxBytes >> 20)) + " MiB");
    else
        result.ok = true;
    ::close (fd);
    return result;
}
} // namespace hostsim
