#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

namespace platform
{
/** How a bounded read of a file ended. */
enum class FileRead
{
    read,       // the whole file is in the block
    missing,    // nothing at the path
    notRegular, // a folder, named pipe, socket or device, also behind a link: left unread
    tooLarge,   // more than the bound; the block holds nothing
    failed      // could not be opened or read
};

/** What a node that is no regular file is, for the user: "a named pipe", "a device", "a socket",
    "a folder", or else "not a plain file". */
juce::String kindOfNode (mode_t mode);

/** Reads a whole regular file of at most maxBytes into bytes. The file is opened without waiting
    (opening a named pipe would wait for a writer) and judged by what was opened, so nothing put at
    the path meanwhile slips by; no more than maxBytes + 1 bytes are ever read, so a file that grows
    while it is read ends there too. */
FileRead readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& bytes);
} // namespace platform
