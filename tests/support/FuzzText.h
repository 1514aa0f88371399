#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstring>
#include <optional>

namespace ov::test
{
/** The bytes as text when they are UTF-8 that the kit could receive: the framework's own check
    lets overlong forms (such as C0 80 for a zero character) through, and its strings then
    disagree with themselves about their length; text from the host or the editor never has
    them. Empty optional for anything else. */
inline std::optional<juce::String> fuzzText (const char* bytes, std::size_t size)
{
    if (! juce::CharPointer_UTF8::isValidString (bytes, (int) size))
        return std::nullopt;
    juce::Array<juce::juce_wchar> chars;
    for (juce::CharPointer_UTF8 p (bytes); p.getAddress() < bytes + size;)
        if (const auto c = p.getAndAdvance(); c != 0)
            chars.add (c);
        else
            return std::nullopt;
    chars.add (0);
    juce::String text (juce::CharPointer_UTF32 (reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (chars.getRawDataPointer())));
    if (text.getNumBytesAsUTF8() != size || std::memcmp (text.toRawUTF8(), bytes, size) != 0)
        return std::nullopt;
    return text;
}
} // namespace ov::test
