#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace platform
{
/** Replaces a file's whole content: writes a temporary file beside it and renames it over the
    target, so a failed write never leaves a half-written or emptied file. Keeps what the file's
    owner set: a symbolic link stays a link, the file it leads to getting the content (still
    written beside that file and renamed), and the permission bits of the file there stay (0644
    for a new file). ownerOnly makes the file readable and writable by its owner alone. Creates
    the parent folder when missing, but fails, changing nothing, on a link that leads nowhere it
    could write (a loop, or a target whose folder is missing). Returns whether the new content is
    in place; on failure errno tells why. */
bool replaceFileContent (const juce::File& target, const void* data, size_t size, bool ownerOnly);

/** The file a chain of symbolic links ends at (the path itself when it is no link), or nothing
    for a loop or a link that cannot be read. */
std::optional<juce::File> followLinks (const juce::File& path);

/** Creates a file that does not exist yet with its whole content, or nothing: the content goes to
    a temporary file first, which is then linked in place only when no file of that name exists.
    Returns false, and leaves any existing file alone, when the name is taken or the write fails. */
bool createFileWithContent (const juce::File& target, const void* data, size_t size);

/** Appends data to a file, creating it when missing. ownerOnly gives the file mode 0600, also
    when it already existed with a wider mode. A write that fails part-way is cut back, so the
    file never ends in a half-written record. Returns whether all of the data was appended. */
bool appendToFile (const juce::File& target, const void* data, size_t size, bool ownerOnly);
} // namespace platform
