#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>

/** The one way the kit and the stand-in write files. Every routine here writes through a symbolic
    link only to a regular file, or to a missing file inside the folder the link lies in (the
    folder the writer was given); a pipe, a device, a socket or a folder at the end of the path,
    or a link leading out of that folder to no file yet, writes nothing and leaves the link and
    what it leads to as they were. */
namespace platform
{
/** How a write ended. */
enum class FileWrite
{
    written,       // the new content is in place
    notRegular,    // the path, or the file a link leads to, is a pipe, device, socket or folder
    outsideFolder, // a link leads out of its folder to no file yet
    failed         // the write itself failed (errno kept in WriteOutcome::error)
};

/** What a write did; converts to true when the content is in place. */
struct WriteOutcome
{
    FileWrite status = FileWrite::failed;
    int error = 0;            // errno of a failed write
    juce::File target;        // the path the writer was given
    juce::File file;          // the file at the end of its links
    juce::String kind;        // what stands there when it is no regular file ("a named pipe", ...)

    operator bool() const noexcept { return status == FileWrite::written; } // NOLINT: read as the old bool result

    /** Why nothing was written, as a sentence for the user; empty once written. */
    juce::String reason() const;
};

/** Hears of every write refused for what stands at its path, so the user is told which file and
    why, whoever wrote; a write the listener makes while it is heard of is not heard of again. Set
    once at start; none by default. */
void setRefusalListener (std::function<void (const WriteOutcome&)> listener);

/** Writes a file's content to a stream; returns false when it could not be made. */
using ContentWriter = std::function<bool (juce::OutputStream&)>;

/** A stream writing to out without owning it, for encoders that take their stream's ownership. */
std::unique_ptr<juce::OutputStream> borrowStream (juce::OutputStream& out);

/** Replaces a file's whole content: writes a temporary file beside it and renames it over the
    target, so a failed write never leaves a half-written or emptied file. Keeps what the file's
    owner set: a symbolic link stays a link, the regular file it leads to getting the content
    (still written beside that file and renamed), and the permission bits of the file there stay
    (0644 for a new file). ownerOnly makes the file readable and writable by its owner alone.
    Creates the parent folder when missing. The content is forced to disk before the rename unless
    toDisk is false (for files read again at once, where a sync per write would hold up the user). */
WriteOutcome replaceFileContent (const juce::File& target, const void* data, size_t size, bool ownerOnly, bool toDisk = true);

/** As above, the content written to a stream (which may seek) by fill. */
WriteOutcome replaceFileContent (const juce::File& target, bool ownerOnly, const ContentWriter& fill, bool toDisk = true);

/** As above, the text as UTF-8. */
WriteOutcome replaceFileText (const juce::File& target, const juce::String& text, bool ownerOnly = false, bool toDisk = true);

/** As replaceFileContent, with the content of a regular file (a pipe or device is not read). */
WriteOutcome copyFileContent (const juce::File& source, const juce::File& target, bool ownerOnly = false);

/** The file a chain of symbolic links ends at (the path itself when it is no link), or nothing
    for a loop or a link that cannot be read. */
std::optional<juce::File> followLinks (const juce::File& path);

/** Whether a regular file (no link) stands at the path. */
bool isPlainFile (const juce::File& path);

/** Creates a file that does not exist yet with its whole content, or nothing: the content goes to
    a temporary file first, which is then linked in place only when no file of that name exists
    (a link of that name counts as taken). */
WriteOutcome createFileWithContent (const juce::File& target, const void* data, size_t size);

/** Appends data to a file, creating it when missing. ownerOnly gives the file mode 0600, also
    when it already existed with a wider mode. A write that fails part-way is cut back, so the
    file never ends in a half-written record. */
WriteOutcome appendToFile (const juce::File& target, const void* data, size_t size, bool ownerOnly);

/** Writes data over the start of an existing regular file (no link) and cuts it there, which
    takes no new room on the disk, then gives it the name target when no file has that name. */
WriteOutcome reuseFileAs (const juce::File& existing, const void* data, size_t size, const juce::File& target);

/** For a fatal signal's handler (calls nothing but the system): opens a regular file (no link) for
    writing from its start, creating it owner-only; -1 for anything else at the path. */
int openPlainFileForReport (const char* path) noexcept;
} // namespace platform
