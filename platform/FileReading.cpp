/*
 * Reads a regular file into memory under a size limit. readRegularFile opens the path and owns the
 * descriptor, while readOpened checks type and size on it and then reads to the end.
 */
#include "platform/FileReading.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
FileRead readOpened (int fd, size_t maxBytes, juce::MemoryBlock& bytes)
{
    struct stat info {};
    if (::fstat (fd, &info) != 0)
        return FileRead::failed;
    if (! S_ISREG (info.st_mode))
        return FileRead::notRegular;
    if ((juce::uint64) info.st_size > maxBytes)
        return FileRead::tooLarge;
    char buffer[65536];
    for (;;)
    {
        // Asks for at most one byte beyond the limit: with a limit of 100000 and 65536 bytes held,
        // it requests 34465. That extra byte tells a file that is too large from one that fits
        // exactly.
        const auto got = ::read (fd, buffer, std::min (sizeof (buffer), maxBytes + 1 - std::min (maxBytes, bytes.getSize())));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileRead::failed;
        if (got == 0)
            return FileRead::read;
        bytes.append (buffer, (size_t) got);
        if (bytes.getSize() > maxBytes)
            return FileRead::tooLarge;
    }
}
} // namespace

juce::String kindOfNode (mode_t mode)
{
    if (S_ISFIFO (mode))
        return "a named pipe";
    if (S_ISCHR (mode) || S_ISBLK (mode))
        return "a device";
    if (S_ISSOCK (mode))
        return "a socket";
    if (S_ISDIR (mode))
        return "a folder";
    return "not a plain file";
}

FileRead readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::missing : FileRead::failed;
    const auto outcome = readOpened (fd, maxBytes, bytes);
    ::close (fd);
    // Drops whatever was read before a failure, so callers never see partial content.
    if (outcome != FileRead::read)
        bytes.reset();
    return outcome;
}
} // namespace platform
