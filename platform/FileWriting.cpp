#include "platform/FileWriting.h"

#include "platform/FileReading.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
bool writeAll (int fd, const char* data, size_t size)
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
void discard (const std::string& path)
{
    const int why = errno;
    ::unlink (path.c_str());
    errno = why;
}

WriteOutcome failedNow (WriteOutcome outcome)
{
    outcome.status = FileWrite::failed;
    outcome.error = errno != 0 ? errno : EIO;
    return outcome;
}

juce::File realFolder (const juce::File& folder)
{
    char resolved[PATH_MAX];
    return ::realpath (folder.getFullPathName().toRawUTF8(), resolved) != nullptr ? juce::File (juce::String::fromUTF8 (resolved)) : juce::File();
}

/** A file with a link's room in the writer's folder: the folder the path lies in, or one below. */
bool liesWithin (const juce::File& file, const juce::File& target)
{
    const auto owned = realFolder (target.getParentDirectory());
    const auto folder = realFolder (file.getParentDirectory());
    return owned != juce::File() && folder != juce::File() && (folder == owned || folder.isAChildOf (owned));
}

/** Where a write to target may go. Status written means it may go ahead: file is a regular file
    or a missing one the writer may create; mode holds the bits of the existing file. */
struct Destination
{
    WriteOutcome outcome;
    bool exists = false;
    mode_t mode = 0;
};

Destination destinationOf (const juce::File& target)
{
    Destination d;
    d.outcome.target = target;
    errno = 0;
    const auto file = followLinks (target);
    if (! file)
    {
        d.outcome = failedNow (d.outcome);
        return d;
    }
    d.outcome.file = *file;
    struct stat info {};
    if (::lstat (file->getFullPathName().toRawUTF8(), &info) == 0)
    {
        if (! S_ISREG (info.st_mode))
        {
            d.outcome.status = FileWrite::notRegular;
            d.outcome.kind = kindOfNode (info.st_mode);
            return d;
        }
        d.exists = true;
        d.mode = info.st_mode & 07777;
    }
    else if (*file != target)
    {
        if (! file->getParentDirectory().isDirectory())
        {
            errno = ENOENT;
            d.outcome = failedNow (d.outcome);
            return d;
        }
        if (! liesWithin (*file, target))
        {
            d.outcome.status = FileWrite::outsideFolder;
            return d;
        }
    }
    d.outcome.status = FileWrite::written;
    return d;
}

std::mutex listenerLock;
std::function<void (const WriteOutcome&)> refusalListener;

/** Passes a refusal on to the listener; a refusal met while telling of one is left untold. */
WriteOutcome heard (const WriteOutcome& outcome)
{
    thread_local bool telling = false;
    if (outcome.status != FileWrite::notRegular && outcome.status != FileWrite::outsideFolder)
        return outcome;
    std::function<void (const WriteOutcome&)> listener;
    {
        const std::scoped_lock held (listenerLock);
        listener = refusalListener;
    }
    if (listener && ! telling)
    {
        telling = true;
        listener (outcome);
        telling = false;
    }
    return outcome;
}

/** Output to an open file, buffered: encoders write a few bytes at a time. */
class DescriptorStream final : public juce::OutputStream
{
public:
    explicit DescriptorStream (int descriptor) : fd (descriptor) { buffer.reserve (bufferSize); }

    void flush() override { ok = drain() && ok; }

    bool setPosition (juce::int64 position) override
    {
        flush();
        return ok && ::lseek (fd, (off_t) position, SEEK_SET) >= 0;
    }

    juce::int64 getPosition() override
    {
        const auto at = ::lseek (fd, 0, SEEK_CUR);
        return at < 0 ? 0 : (juce::int64) at + (juce::int64) buffer.size();
    }

    bool write (const void* data, size_t size) override
    {
        if (buffer.size() + size > bufferSize && ! drain())
            return ok = false;
        if (size >= bufferSize)
            return ok = ok && writeAll (fd, static_cast<const char*> (data), size);
        buffer.insert (buffer.end(), static_cast<const char*> (data), static_cast<const char*> (data) + size);
        return ok;
    }

    bool allWritten() { return drain() && ok; }

private:
    bool drain()
    {
        const bool written = writeAll (fd, buffer.data(), buffer.size());
        buffer.clear();
        return written;
    }

    static constexpr size_t bufferSize = 1 << 16;
    int fd;
    bool ok = true;
    std::vector<char> buffer;
};

class BorrowedStream final : public juce::OutputStream
{
public:
    explicit BorrowedStream (juce::OutputStream& s) : out (s) {}
    void flush() override { out.flush(); }
    bool setPosition (juce::int64 position) override { return out.setPosition (position); }
    juce::int64 getPosition() override { return out.getPosition(); }
    bool write (const void* data, size_t size) override { return out.write (data, size); }

private:
    juce::OutputStream& out;
};

/** Writes the content to a new temporary file beside the file; returns its path, empty on failure. */
std::string writeTemporaryBeside (const juce::File& file, mode_t mode, const ContentWriter& fill, bool toDisk)
{
    const auto folder = file.getParentDirectory();
    if (! folder.createDirectory())
        return {};

    auto pattern = folder.getChildFile ("." + file.getFileName() + ".XXXXXX").getFullPathName().toStdString();
    const int fd = ::mkostemp (pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return {};

    DescriptorStream out (fd);
    errno = 0;
    const bool written = ::fchmod (fd, mode) == 0 && fill (out) && out.allWritten() && (! toDisk || ::fsync (fd) == 0);
    const bool closed = ::close (fd) == 0;
    if (written && closed)
        return pattern;
    if (errno == 0)
        errno = EIO;
    discard (pattern);
    return {};
}

ContentWriter bytesOf (const void* data, size_t size)
{
    return [data, size] (juce::OutputStream& out) { return out.write (data, size); };
}

/** Opens a regular file to write without following a link at its name or waiting on a pipe. */
int openPlain (const char* path, int flags, mode_t mode) noexcept
{
    const int fd = ::open (path, flags | O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    struct stat info {};
    if (fd < 0 || (::fstat (fd, &info) == 0 && S_ISREG (info.st_mode)))
        return fd;
    ::close (fd);
    errno = EINVAL;
    return -1;
}

/** Bytes of a regular file opened for reading, streamed to out. */
bool copyOpened (int fd, juce::OutputStream& out)
{
    char buffer[65536];
    for (;;)
    {
        const auto got = ::read (fd, buffer, sizeof (buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (! out.write (buffer, (size_t) got))
            return false;
    }
}
/** Where a link's text leads, read as the kernel reads it: a ".." steps out of the folder a link on
    the way really leads to, not out of its name, so the folder part is resolved by the system. */
std::optional<juce::File> linkedFile (const juce::File& link, std::string text)
{
    if (text.front() != '/')
        text = link.getParentDirectory().getFullPathName().toStdString() + "/" + text;
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    const auto slash = text.find_last_of ('/');
    auto name = text.substr (slash + 1);
    auto folder = slash == 0 ? std::string ("/") : text.substr (0, slash);
    if (name == "." || name == "..")
    {
        folder = text;
        name.clear();
    }
    char resolved[PATH_MAX];
    if (::realpath (folder.c_str(), resolved) == nullptr)
        return std::nullopt;
    const juce::File real (juce::String::fromUTF8 (resolved));
    return name.empty() ? real : real.getChildFile (juce::String::fromUTF8 (name.c_str()));
}
} // namespace

juce::String WriteOutcome::reason() const
{
    const bool linked = file != juce::File() && file != target;
    switch (status)
    {
        case FileWrite::written:
            return {};
        case FileWrite::notRegular:
            return (linked ? "It is a link to " + file.getFullPathName() + ", which is " : "It is ") + kind
                   + ", not a plain file, so nothing was written to it.";
        case FileWrite::outsideFolder:
            return "It is a link to " + file.getFullPathName() + ", outside its own folder, where no file is yet; "
                   "nothing was written there.";
        case FileWrite::failed:
            break;
    }
    return juce::String (std::strerror (error != 0 ? error : EIO)) + ".";
}

std::unique_ptr<juce::OutputStream> borrowStream (juce::OutputStream& out)
{
    return std::make_unique<BorrowedStream> (out);
}

void setRefusalListener (std::function<void (const WriteOutcome&)> listener)
{
    const std::scoped_lock held (listenerLock);
    refusalListener = std::move (listener);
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
        const auto next = linkedFile (current, std::string (buffer.data(), (size_t) length));
        if (! next)
            return std::nullopt;
        current = *next;
    }
    errno = ELOOP;
    return std::nullopt;
}

bool isPlainFile (const juce::File& path)
{
    struct stat info {};
    return ::lstat (path.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

WriteOutcome replaceFileContent (const juce::File& target, bool ownerOnly, const ContentWriter& fill, bool toDisk)
{
    // Renaming over a link would put a plain file in its place and leave the file it led to stale.
    auto d = destinationOf (target);
    if (! d.outcome)
        return heard (d.outcome);
    const auto& file = d.outcome.file;
    const mode_t mode = ownerOnly ? 0600 : d.exists ? d.mode : 0644;
    const auto temporary = writeTemporaryBeside (file, mode, fill, toDisk);
    if (temporary.empty())
        return failedNow (d.outcome);
    // What stands there is judged again: a pipe or device put in place meanwhile is never replaced.
    if (d.exists ? isPlainFile (file) : ! file.exists() && ! file.isSymbolicLink())
    {
        if (::rename (temporary.c_str(), file.getFullPathName().toRawUTF8()) == 0)
            return d.outcome;
    }
    else
        errno = EEXIST;
    discard (temporary);
    return failedNow (d.outcome);
}

WriteOutcome replaceFileContent (const juce::File& target, const void* data, size_t size, bool ownerOnly, bool toDisk)
{
    return replaceFileContent (target, ownerOnly, bytesOf (data, size), toDisk);
}

WriteOutcome replaceFileText (const juce::File& target, const juce::String& text, bool ownerOnly, bool toDisk)
{
    return replaceFileContent (target, text.toRawUTF8(), text.getNumBytesAsUTF8(), ownerOnly, toDisk);
}

WriteOutcome copyFileContent (const juce::File& source, const juce::File& target, bool ownerOnly)
{
    WriteOutcome refused;
    refused.target = target;
    const int fd = ::open (source.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failedNow (refused);
    struct stat info {};
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        errno = EINVAL; // a pipe or device as the source would never end
        return failedNow (refused);
    }
    const auto outcome = replaceFileContent (target, ownerOnly, [fd] (juce::OutputStream& out) { return copyOpened (fd, out); });
    ::close (fd);
    return outcome;
}

WriteOutcome createFileWithContent (const juce::File& target, const void* data, size_t size)
{
    WriteOutcome outcome { FileWrite::written, 0, target, target, {} };
    const auto temporary = writeTemporaryBeside (target, 0644, bytesOf (data, size), true);
    if (temporary.empty())
        return failedNow (outcome);
    // link() refuses an existing name, also a link's, so nothing already there is written through.
    const bool linked = ::link (temporary.c_str(), target.getFullPathName().toRawUTF8()) == 0;
    discard (temporary);
    return linked ? outcome : failedNow (outcome);
}

WriteOutcome appendToFile (const juce::File& target, const void* data, size_t size, bool ownerOnly)
{
    auto d = destinationOf (target);
    if (! d.outcome)
        return heard (d.outcome);
    if (! d.outcome.file.getParentDirectory().createDirectory())
        return failedNow (d.outcome);
    const int fd = openPlain (d.outcome.file.getFullPathName().toRawUTF8(), O_APPEND | O_CREAT, ownerOnly ? 0600 : 0644);
    if (fd < 0)
        return failedNow (d.outcome);
    struct stat before {};
    bool appended = ::fstat (fd, &before) == 0 && (! ownerOnly || ::fchmod (fd, 0600) == 0);
    if (appended && ! writeAll (fd, static_cast<const char*> (data), size))
    {
        // Cut a half-written record back off; the next append then starts on a clean line.
        const int why = errno;
        const bool cutBack = ::ftruncate (fd, before.st_size) == 0;
        juce::ignoreUnused (cutBack);
        errno = why;
        appended = false;
    }
    const bool closed = ::close (fd) == 0;
    return closed && appended ? d.outcome : failedNow (d.outcome);
}

WriteOutcome reuseFileAs (const juce::File& existing, const void* data, size_t size, const juce::File& target)
{
    WriteOutcome outcome { FileWrite::written, 0, target, target, {} };
    const int fd = openPlain (existing.getFullPathName().toRawUTF8(), 0, 0);
    if (fd < 0)
        return failedNow (outcome);
    const bool written = ::pwrite (fd, data, size, 0) == (ssize_t) size && ::ftruncate (fd, (off_t) size) == 0;
    const bool closed = ::close (fd) == 0;
    if (! (written && closed))
    {
        discard (existing.getFullPathName().toStdString());
        return failedNow (outcome);
    }
    // A second name first, then the spare's dropped: nothing standing at target is ever replaced.
    if (::link (existing.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return failedNow (outcome);
    ::unlink (existing.getFullPathName().toRawUTF8());
    return outcome;
}

int openPlainFileForReport (const char* path) noexcept
{
    const int fd = openPlain (path, O_CREAT, 0600);
    if (fd >= 0 && ::ftruncate (fd, 0) != 0)
    {
        ::close (fd);
        return -1;
    }
    return fd;
}
} // namespace platform
