/*
 * Turns raw file bytes into strings, and strings into UTF-16LE bytes. decode picks the encoding by
 * the first bytes: a UTF-16 mark selects the byte order, and anything else is checked as UTF-8
 * before it is converted. A failure gives nullopt and sets the error text. decode leaves line ends
 * as they are; toLf is a separate step.
 */
#include "hostsim/language/TextDecoding.h"

namespace hostsim
{
static std::optional<juce::String> decodeUtf16 (const juce::uint8* p, size_t size, bool littleEndian, juce::String& error)
{
    if (size % 2 != 0)
    {
        error = "UTF-16 text with an odd number of bytes";
        return std::nullopt;
    }
    std::vector<juce::CharPointer_UTF16::CharType> units;
    units.reserve (size / 2 + 1);
    for (size_t i = 0; i < size; i += 2)
        units.push_back (static_cast<juce::CharPointer_UTF16::CharType> (
            littleEndian ? (p[i] | (p[i + 1] << 8)) : ((p[i] << 8) | p[i + 1])));
    // The JUCE string constructor reads up to a zero unit, so this terminator bounds the read.
    units.push_back (0);
    return juce::String (juce::CharPointer_UTF16 (units.data()));
}

/** Offset of the first byte that breaks UTF-8 (or is a NUL); size when there is none. */
static size_t firstInvalidUtf8 (const juce::uint8* p, size_t size)
{
    size_t i = 0;
    while (i < size)
    {
        const auto c = p[i];
        const size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 99;
        // 0xC0 and 0xC1 could only start overlong two-byte forms. The size test must come before
        // the following bytes are read: E2 82 at the very end needs two bytes after E2, has one,
        // and is reported at E2.
        if (c == 0 || extra == 99 || (extra == 1 && c < 0xC2) || (extra > 0 && i + extra >= size))
            return i;
        for (size_t k = 1; k <= extra; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
        if (extra == 3 && (c > 0xF4 || (c == 0xF4 && p[i + 1] >= 0x90))) // beyond U+10FFFF
            return i;
        i += extra + 1;
    }
    return size;
}

std::optional<juce::String> TextDecoding::decode (const juce::MemoryBlock& bytes, juce::String& error)
{
    auto* p = static_cast<const juce::uint8*> (bytes.getData());
    const size_t size = bytes.getSize();
    if (size >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        return decodeUtf16 (p + 2, size - 2, true, error);
    if (size >= 2 && p[0] == 0xFE && p[1] == 0xFF)
        return decodeUtf16 (p + 2, size - 2, false, error);
    size_t start = (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) ? 3 : 0;
    auto* text = reinterpret_cast<const char*> (p + start);
    const auto length = size - start;
    const auto bad = firstInvalidUtf8 (p + start, length);
    if (bad < length)
    {
        const auto line = 1 + std::count (text, text + bad, '\n');
        error = "line " + juce::String (line) + ": the text is neither UTF-8 nor UTF-16 with a byte-order mark";
        return std::nullopt;
    }
    return juce::String::fromUTF8 (text, static_cast<int> (length));
}

juce::String TextDecoding::toLf (const juce::String& text)
{
    // Pairs go first; replacing single CRs first would turn each CR LF into two line ends.
    return text.replace ("\r\n", "\n").replaceCharacter ('\r', '\n');
}

juce::MemoryBlock TextDecoding::encodeUtf16Le (const juce::String& text, bool withBom)
{
    juce::MemoryOutputStream out;
    if (withBom)
    {
        out.writeByte (static_cast<char> (0xFF));
        out.writeByte (static_cast<char> (0xFE));
    }
    // Characters beyond U+FFFF are already surrogate pairs here, and writeShort puts the low byte
    // first whatever the machine's byte order.
    auto utf16 = text.toUTF16();
    for (auto* c = utf16.getAddress(); *c != 0; ++c)
        out.writeShort (static_cast<short> (*c));
    return out.getMemoryBlock();
}

bool TextDecoding::startsWithUtf16Bom (const juce::MemoryBlock& bytes)
{
    auto* p = static_cast<const juce::uint8*> (bytes.getData());
    return bytes.getSize() >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF));
}
} // namespace hostsim
