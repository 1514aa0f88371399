/*
 * Inflates embedded gzip bytes into a string.
 */
#include "core/GzipText.h"

namespace utils
{
juce::String decompressGzipText (EmbeddedData data)
{
    if (data.isEmpty())
        return {};

    juce::MemoryInputStream packed (data.data, (size_t) data.size, false);
    // Passing false keeps the decompressor from deleting packed, which lives on the stack.
    juce::GZIPDecompressorInputStream text (&packed, false, juce::GZIPDecompressorInputStream::gzipFormat);
    return text.readEntireStreamAsString();
}
} // namespace utils
