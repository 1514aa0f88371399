#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** Reads a file the host is handed only when it is a regular file of bounded size. A named pipe
    would hold the reader for ever and a device (a link to /dev/zero) hand out bytes without end;
    both, and anything larger than the bound, are refused with the reason, unread. */
class PlainFile
{
public:
    struct Result
    {
        bool ok = false;
        juce::MemoryBlock bytes;
        /** Why the file was not read, after its path: "not a regular file (a named pipe)". */
        juce::String error;
    };

    static Result read (const juce::File& file, size_t maxBytes);
};
} // namespace hostsim
