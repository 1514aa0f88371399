#pragma once

#include <juce_core/juce_core.h>

namespace utils
{
/** A view of bytes built into the program: images, gzip-compressed host plug-ins, the typeface. */
struct EmbeddedData
{
    const void* data = nullptr;
    int size = 0;

    bool isEmpty() const { return data == nullptr || size <= 0; }
};

/** The whole text inside gzip data, decoded as UTF-8 unless it starts with a byte-order mark.
    Empty for empty data; damaged data gives what could be read before the damage. */
juce::String decompressGzipText (EmbeddedData data);
} // namespace utils
