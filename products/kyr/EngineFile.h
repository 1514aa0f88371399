#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <string>
#include <vector>

namespace kyr
{
/** One engine text file as read from disk, line by line, with each line's original bytes, so a
    rewrite changes only the lines it removes or adds and keeps the file's encoding
    (UTF-8 with or without byte-order mark, UTF-16 with byte-order mark, Windows-1252). */
class EngineFile
{
public:
    enum class Status { missing, read, unreadable };
    enum class Encoding { utf8, utf16le, utf16be, cp1252 };

    struct Line
    {
        /** The decoded line without its line end, not trimmed. */
        juce::String text;
        /** The line's bytes in the file, its line end included. */
        std::string bytes;
        /** The line ends with a line end (only the file's last line may not). */
        bool ended = true;
    };

    /** A path with nothing at it is missing; anything there that cannot be read as a regular
        file (no permission, a folder, a broken link) is unreadable. */
    static EngineFile read (const juce::File& file);
    /** Decodes bytes by the file rules: UTF-16 after its byte-order mark, else UTF-8 (its mark
        skipped) with every byte that is not valid UTF-8 read as Windows-1252. */
    static EngineFile fromBytes (const std::string& bytes);

    Status getStatus() const noexcept { return status; }
    bool isUnreadable() const noexcept { return status == Status::unreadable; }
    Encoding getEncoding() const noexcept { return encoding; }
    const std::vector<Line>& getLines() const noexcept { return lines; }

    /** The decoded lines joined with LF, for the text readers. */
    juce::String text() const;
    /** The bytes to write back: the byte-order mark and every line as it now stands. */
    std::string bytes() const;

    /** Removes the lines whose trimmed text the predicate picks and returns their trimmed texts. */
    juce::StringArray removeLines (const std::function<bool (const juce::String& trimmed)>& picks);
    /** Adds a line at the end in the file's encoding and line end (CR LF for a file without one).
        False, and nothing added, when the text cannot be written in that encoding. */
    bool appendLine (const juce::String& text);
    /** Whether the text can be written in the file's encoding. */
    bool canEncode (const juce::String& text) const;

private:
    bool encode (const juce::String& text, std::string& out) const;

    Status status = Status::missing;
    Encoding encoding = Encoding::utf8;
    std::string byteOrderMark;
    juce::String lineEnd;
    std::vector<Line> lines;
};

/** The whole decoded text of a file by the engine's reading rules; missing or unreadable gives "". */
juce::String readEngineText (const juce::File& file);

/** The text of the UTF-8 bytes from start to end, with white space removed at both ends. */
juce::String trimmedText (const char* start, const char* end);

/** Splits a text into lines at LF, CR LF or a lone CR and calls visit with each trimmed, non-empty one. */
void forEachTrimmedLine (const juce::String& text, const std::function<void (const juce::String& trimmed)>& visit);
} // namespace kyr
