/*
 * Turns the bytes of a mailbox file into lines, reads the numbers those lines carry, and writes
 * text back. readLines picks a decoder from the first bytes, and both decoders drop a carriage
 * return at a line's end. counterValue leaves the digits to leadingInt. No state is kept between
 * calls; failures come back as an empty list, zero or false.
 */
#include "hostlink/MailboxText.h"

#include "platform/FileReading.h"
#include "platform/FileWriting.h"

namespace comm::mailbox
{
static bool startsWithBytes (const juce::MemoryBlock& data, std::initializer_list<unsigned char> prefix)
{
    if (data.getSize() < prefix.size())
        return false;
    auto* bytes = static_cast<const unsigned char*> (data.getData());
    return std::equal (prefix.begin(), prefix.end(), bytes);
}

static juce::String stripCarriageReturn (juce::String line)
{
    return line.endsWithChar ('\r') ? line.dropLastCharacters (1) : line;
}

static juce::StringArray splitUtf16 (const juce::MemoryBlock& data)
{
    juce::StringArray lines;
    // The byte-order mark tells JUCE which byte order to decode. Text ending in a line feed yields
    // one more, empty line here, unlike in splitUtf8.
    lines.addTokens (juce::String::createStringFromData (data.getData(), (int) data.getSize()), "\n", {});
    for (auto& line : lines)
        line = stripCarriageReturn (line);
    return lines;
}

static juce::StringArray splitUtf8 (const juce::MemoryBlock& data, const juce::File& file)
{
    auto* begin = static_cast<const char*> (data.getData());
    auto* end = begin + data.getSize();
    if (startsWithBytes (data, { 0xef, 0xbb, 0xbf }))
        begin += 3;

    juce::StringArray lines;
    while (begin < end)
    {
        auto* lineEnd = std::find (begin, end, '\n');
        const auto length = (int) (lineEnd - begin);
        if (juce::CharPointer_UTF8::isValidString (begin, length))
        {
            lines.add (stripCarriageReturn (juce::String::fromUTF8 (begin, length)));
        }
        else
        {
            juce::Logger::writeToLog (file.getFileName() + ": line " + juce::String (lines.size() + 1)
                                      + " is not UTF-8 text and is skipped");
            // The empty entry keeps the line numbers logged for later lines right.
            lines.add ({});
        }
        begin = lineEnd == end ? end : lineEnd + 1;
    }
    return lines;
}

juce::StringArray readLines (const juce::File& file)
{
    // Far beyond any exchange of the two programs; a pipe or device put there is never read.
    constexpr size_t maxFileBytes = size_t (64) << 20;
    juce::MemoryBlock data;
    // Any result but read gives no lines, so callers cannot tell a failed read from an empty file.
    if (platform::readRegularFile (file, maxFileBytes, data) != platform::FileRead::read)
        return {};

    if (startsWithBytes (data, { 0xff, 0xfe }) || startsWithBytes (data, { 0xfe, 0xff }))
        return splitUtf16 (data);
    return splitUtf8 (data, file);
}

int leadingInt (const juce::String& text)
{
    auto t = text.trimStart();
    const bool negative = t.startsWithChar ('-');
    if (negative)
        t = t.substring (1);
    // For " -42;7" this is "42", and the result is -42.
    const auto digits = t.initialSectionContainingOnly ("0123456789");
    if (digits.isEmpty())
        return 0;
    const auto value = digits.getLargeIntValue();
    return (int) (negative ? -value : value);
}

int counterValue (const juce::String& line)
{
    const int equals = line.indexOfChar ('=');
    // In "count=A12" the "=" is at 5, so the text from 7 on, "12", gives 12.
    return equals < 0 ? 0 : leadingInt (line.substring (equals + 2));
}

bool replaceText (const juce::File& file, const juce::String& text)
{
    return platform::replaceFileText (file, text, false, false); // read by the host at once: a sync would hold each message up
}

bool appendText (const juce::File& file, const juce::String& text)
{
    // The byte count leaves out the terminating null, so none ends up between appended texts.
    return platform::appendToFile (file, text.toRawUTF8(), text.getNumBytesAsUTF8(), false);
}
} // namespace comm::mailbox
