#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace hostsim
{
/** Turns file bytes into text the way the host reads them: UTF-16 with a byte-order mark (either
    order), UTF-8 with or without one. Line ends become LF. */
class TextDecoding
{
public:
    /** nullopt (and an error naming the line of the first bad byte) when the bytes are not valid. */
    static std::optional<juce::String> decode (const juce::MemoryBlock& bytes, juce::String& error);

    static juce::String toLf (const juce::String& text);

    /** The bytes of text in UTF-16LE, with a byte-order mark when asked. */
    static juce::MemoryBlock encodeUtf16Le (const juce::String& text, bool withBom);
    static bool startsWithUtf16Bom (const juce::MemoryBlock& bytes);
};
} // namespace hostsim
