#include "platform/FileWriting.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
static bool writeAll (int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= (size_t) written;
    }
    return true;
}

/** Writes the data to a new temporary file beside the target; returns its path, empty on failure. */
static std::string writeTemporaryBeside (const juce::File& target, const void* data, size_t size, bool ownerOnly)
{
    const auto folder = target.getParentDirectory();
    if (! folder.createDirectory())
        return {};

    auto pattern = folder.getChildFile ("." + target.getFileName() + ".XXXXXX").getFullPathName().toStdString();
    const int fd = ::mkostemp (pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return {};

    const bool written = ::fchmod (fd, ownerOnly ? 0600 : 0644) == 0
                         && writeAll (fd, static_cast<const char*> (data), size) && ::fsync (fd) == 0;
    const bool closed = ::close (fd) == 0;
    if (written && closed)
        return pattern;
    ::unlink (pattern.c_str());
    return {};
}

bool replaceFileContent (const juce::File& target, const void* data, size_t size, bool ownerOnly)
{
    const auto temporary = writeTemporaryBeside (target, data, size, ownerOnly);
    if (temporary.empty())
        return false;
    if (::rename (temporary.c_str(), target.getFullPathName().toRawUTF8()) == 0)
        return true;
    ::unlink (temporary.c_str());
    return false;
}

bool createFileWithContent (const juce::File& target, const void* data, size_t size)
{
    const auto temporary = writeTemporaryBeside (target, data, size, false);
    if (temporary.empty())
        return false;
    // link() refuses an existing name, so a file already there is never replaced.
    const bool linked = ::link (temporary.c_str(), target.getFullPathName().toRawUTF8()) == 0;
    ::unlink (temporary.c_str());
    return linked;
}
bool appendToFile (const juce::File& target, const void* data, size_t size, bool ownerOnly)
{
    const auto path = target.getFullPathName().toStdString();
    const int fd = ::open (path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, ownerOnly ? 0600 : 0644);
    if (fd < 0)
        return false;
    struct stat before {};
    bool appended = ::fstat (fd, &before) == 0 && (! ownerOnly || ::fchmod (fd, 0600) == 0);
    if (appended && ! writeAll (fd, static_cast<const char*> (data), size))
    {
        // Cut a half-written record back off; the next append then starts on a clean line.
        const bool cutBack = ::ftruncate (fd, before.st_size) == 0;
        juce::ignoreUnused (cutBack);
        appended = false;
    }
    return ::close (fd) == 0 && appended;
}
} // namespace platform
