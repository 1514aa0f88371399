#include "platform/FileWriting.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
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

/** Removes a file left by a failed write, keeping the errno that says why the write failed. */
static void discard (const std::string& path)
{
    const int why = errno;
    ::unlink (path.c_str());
    errno = why;
}

/** Writes the data to a new temporary file beside the target; returns its path, empty on failure. */
static std::string writeTemporaryBeside (const juce::File& target, const void* data, size_t size, mode_t mode)
{
    const auto folder = target.getParentDirectory();
    if (! folder.createDirectory())
        return {};

    auto pattern = folder.getChildFile ("." + target.getFileName() + ".XXXXXX").getFullPathName().toStdString();
    const int fd = ::mkostemp (pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return {};

    const bool written = ::fchmod (fd, mode) == 0
                         && writeAll (fd, static_cast<const char*> (data), size) && ::fsync (fd) == 0;
    const bool closed = ::close (fd) == 0;
    if (written && closed)
        return pattern;
    discard (pattern);
    return {};
}

std::optional<juce::File> followLinks (const juce::File& path)
{
    auto current = path;
    for (int hops = 0; hops < 40; ++hops) // the kernel's own limit
    {
        struct stat info {};
        if (::lstat (current.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISLNK (info.st_mode))
            return current;
        std::string buffer ((size_t) PATH_MAX, '\0');
        const auto length = ::readlink (current.getFullPathName().toRawUTF8(), buffer.data(), buffer.size());
        if (length <= 0 || (size_t) length >= buffer.size())
            return std::nullopt;
        const auto linked = juce::String::fromUTF8 (buffer.data(), (int) length);
        // A relative link is read from the folder the link lies in.
        current = current.getParentDirectory().getChildFile (linked);
    }
    errno = ELOOP;
    return std::nullopt;
}

bool replaceFileContent (const juce::File& target, const void* data, size_t size, bool ownerOnly)
{
    // Renaming over a link would put a plain file in its place and leave the file it led to stale.
    const auto file = followLinks (target);
    if (! file)
        return false;
    if (*file != target && ! file->getParentDirectory().isDirectory())
    {
        errno = ENOENT;
        return false;
    }
    struct stat info {};
    const bool exists = ::stat (file->getFullPathName().toRawUTF8(), &info) == 0;
    const mode_t mode = ownerOnly ? 0600 : exists ? (info.st_mode & 07777) : 0644;
    const auto temporary = writeTemporaryBeside (*file, data, size, mode);
    if (temporary.empty())
        return false;
    if (::rename (temporary.c_str(), file->getFullPathName().toRawUTF8()) == 0)
        return true;
    discard (temporary);
    return false;
}

bool createFileWithContent (const juce::File& target, const void* data, size_t size)
{
    const auto temporary = writeTemporaryBeside (target, data, size, 0644);
    if (temporary.empty())
        return false;
    // link() refuses an existing name, so a file already there is never replaced.
    const bool linked = ::link (temporary.c_str(), target.getFullPathName().toRawUTF8()) == 0;
    discard (temporary);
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
