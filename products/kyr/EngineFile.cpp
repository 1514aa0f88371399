/*
 * Reads an engine file into lines that each hold their decoded text and their original bytes, so a
 * file can be edited without re-encoding what was not touched. fromBytes settles the encoding,
 * decodes the characters with their byte positions and cuts the lines at those positions. Searches
 * and removals look at the text, while bytes() joins the byte-order mark and the stored bytes
 * again. Added lines are encoded to match the file and take the first line end found in it. The
 * free functions at the end serve readers that need only the text, line by line.
 */
#include "products/kyr/EngineFile.h"

#include "platform/FileReading.h"
#include "products/kyr/EnginePaths.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace kyr
{
namespace
{
// Code points of the Windows-1252 bytes 0x80 to 0x9F; the five unassigned bytes map to themselves.
constexpr juce::juce_wchar cp1252High[32] = { 0x20AC, 0x81, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x2C6, 0x2030, 0x160, 0x2039, 0x152, 0x8D, 0x17D, 0x8F,
                                              0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0x9D, 0x17E, 0x178 };

juce::juce_wchar fromCp1252 (unsigned char b)
{
    // Outside 0x80 to 0x9F a byte equals its code point, so the table covers just those 32: 0x80
    // becomes 0x20AC, while 0xE9 stays 0xE9.
    return b >= 0x80 && b < 0xa0 ? cp1252High[b - 0x80] : (juce::juce_wchar) b;
}

// The reverse of fromCp1252. When the character has no byte it returns false and leaves out as it
// was.
bool toCp1252 (juce::juce_wchar c, std::string& out)
{
    if (c < 0x80 || (c >= 0xa0 && c <= 0xff))
    {
        out += (char) c;
        return true;
    }
    for (int i = 0; i < 32; ++i)
        if (cp1252High[i] == c)
        {
            out += (char) (0x80 + i);
            return true;
        }
    return false;
}

/** Length of the valid UTF-8 sequence at i (its code point in c), or 0 when the bytes there are not one. */
size_t utf8Sequence (const std::string& s, size_t i, juce::juce_wchar& c)
{
    const auto b0 = (unsigned char) s[i];
    if (b0 < 0x80)
    {
        c = b0;
        return 1;
    }
    size_t n = 0;
    // The smallest code point that needs this many bytes. It rejects overlong forms: 0xC0 0xAF
    // would decode to 0x2F, which is below 0x80.
    juce::juce_wchar smallest = 0;
    if ((b0 & 0xe0) == 0xc0) { n = 2; c = b0 & 0x1f; smallest = 0x80; }
    else if ((b0 & 0xf0) == 0xe0) { n = 3; c = b0 & 0x0f; smallest = 0x800; }
    else if ((b0 & 0xf8) == 0xf0) { n = 4; c = b0 & 0x07; smallest = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the file is invalid, and the loop below must not read past
    // that end.
    if (i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k)
    {
        const auto b = (unsigned char) s[i + k];
        if ((b & 0xc0) != 0x80)
            return 0;
        c = (c << 6) | (b & 0x3f);
    }
    // Surrogates and values above 0x10FFFF fit the bit pattern but are not characters. On a 0
    // result c may hold a partial value that the caller has to replace.
    const bool valid = c >= smallest && c <= 0x10ffff && (c < 0xd800 || c > 0xdfff);
    return valid ? n : 0;
}

// The byte position ties each character to its place in the file, which lets fromBytes cut lines
// by character and still copy the original bytes.
struct DecodedChar
{
    juce::juce_wchar c;
    size_t end; // byte position after the character
};

std::vector<DecodedChar> decodeUtf16 (const std::string& s, size_t from, bool littleEndian)
{
    std::vector<DecodedChar> chars;
    chars.reserve ((s.size() - from) / 2);
    auto unitAt = [&] (size_t i) -> juce::juce_wchar
    {
        const auto a = (unsigned char) s[i], b = (unsigned char) s[i + 1];
        return littleEndian ? (juce::juce_wchar) (a | (b << 8)) : (juce::juce_wchar) ((a << 8) | b);
    };
    size_t i = from;
    while (i + 1 < s.size())
    {
        auto c = unitAt (i);
        i += 2;
        // A high surrogate is joined only with a low one right after it: 0xD83D and 0xDE00 give
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Otherwise the next unit is left to be decoded
        // by itself.
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < s.size())
            if (const auto low = unitAt (i); low >= 0xdc00 && low < 0xe000)
            {
                c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
                i += 2;
            }
        // An unpaired surrogate shows as the replacement character in the text only; the line's
        // bytes keep the original unit.
        chars.push_back ({ (c >= 0xd800 && c < 0xe000) ? (juce::juce_wchar) 0xfffd : c, i });
    }
    if (i < s.size())
        chars.push_back ({ 0xfffd, s.size() }); // a stray last byte stays in the file
    return chars;
}

std::vector<DecodedChar> decodeUtf8 (const std::string& s, size_t from, bool& sawInvalid)
{
    std::vector<DecodedChar> chars;
    chars.reserve (s.size() - from);
    size_t i = from;
    while (i < s.size())
    {
        juce::juce_wchar c = 0;
        auto n = utf8Sequence (s, i, c);
        // One bad byte is taken as Windows-1252 and decoding resumes at the byte after it, so each
        // byte of the file belongs to some character. The flag stays set for the whole file.
        if (n == 0)
        {
            sawInvalid = true;
            c = fromCp1252 ((unsigned char) s[i]);
            n = 1;
        }
        i += n;
        chars.push_back ({ c, i });
    }
    return chars;
}

juce::String makeString (std::vector<juce::juce_wchar>& chars)
{
    // The string is read up to a zero, which has to be added first. Clearing the vector afterwards
    // readies it for the next line.
    chars.push_back (0);
    juce::String text (juce::CharPointer_UTF32 (chars.data()));
    chars.clear();
    return text;
}

// Far beyond any scan list or cache the engine writes; a larger file is not read into memory.
constexpr size_t maxFileBytes = size_t (64) << 20;

bool readWholeFile (const juce::File& file, std::string& out, bool& missing)
{
    // lstat looks at a link itself, so a link whose target is gone counts as present and ends up
    // unreadable, not missing. errno says something only after a failed call, hence the order of
    // the tests.
    struct stat info {};
    // Nothing at the path, or a file where a folder of the path should be: no file can be there.
    missing = ::lstat (file.getFullPathName().toRawUTF8(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
    if (missing)
        return false;
    // A pipe would keep the read waiting, a device might never end: only a plain file is read.
    juce::MemoryBlock bytes;
    if (platform::readRegularFile (file, maxFileBytes, bytes) != platform::FileRead::read)
        return false;
    out.assign (static_cast<const char*> (bytes.getData()), bytes.getSize());
    return true;
}
} // namespace

EngineFile EngineFile::read (const juce::File& file)
{
    std::string bytes;
    bool missing = false;
    if (readWholeFile (file, bytes, missing))
        return fromBytes (bytes);
    // Without bytes the result has no lines and its text is empty. The status alone tells a
    // missing file from an unreadable one, so check it before treating the file as empty.
    EngineFile result;
    result.status = missing ? Status::missing : Status::unreadable;
    return result;
}

EngineFile EngineFile::fromBytes (const std::string& s)
{
    EngineFile file;
    file.status = Status::read;
    std::vector<DecodedChar> chars;
    auto startsWith = [&] (const char* mark) { return s.rfind (mark, 0) == 0; };
    // UTF-16 is recognised by its mark alone; without one the bytes are tried as UTF-8.
    if (startsWith ("\xff\xfe") || startsWith ("\xfe\xff"))
    {
        file.encoding = startsWith ("\xff\xfe") ? Encoding::utf16le : Encoding::utf16be;
        file.byteOrderMark = s.substr (0, 2);
        chars = decodeUtf16 (s, 2, file.encoding == Encoding::utf16le);
    }
    else
    {
        if (startsWith ("\xef\xbb\xbf"))
            file.byteOrderMark = s.substr (0, 3);
        bool sawInvalid = false;
        chars = decodeUtf8 (s, file.byteOrderMark.size(), sawInvalid);
        // A single invalid byte makes the file Windows-1252, which decides how added lines are
        // encoded. A plain ASCII file counts as UTF-8.
        file.encoding = sawInvalid ? Encoding::cp1252 : Encoding::utf8;
    }

    std::vector<juce::juce_wchar> text;
    // Starts after the mark, which is stored separately; otherwise bytes() would write it twice.
    size_t lineStart = file.byteOrderMark.size();
    auto endLine = [&] (size_t end, const char* terminator)
    {
        if (file.lineEnd.isEmpty() && *terminator != 0)
            file.lineEnd = terminator;
        // The bytes include the line end, the text does not: "a\r\nb" gives "a" with the bytes
        // "a\r\n", then "b" marked as not ended.
        file.lines.push_back ({ makeString (text), s.substr (lineStart, end - lineStart), *terminator != 0 });
        lineStart = end;
    };
    for (size_t i = 0; i < chars.size(); ++i)
    {
        const auto c = chars[i].c;
        // The pair is one line end. Stepping i onto the LF takes its byte position and keeps it
        // from producing an empty line of its own.
        if (c == '\r' && i + 1 < chars.size() && chars[i + 1].c == '\n')
            endLine (chars[++i].end, "\r\n");
        else if (c == '\r' || c == '\n')
            endLine (chars[i].end, c == '\r' ? "\r" : "\n");
        else
            text.push_back (c);
    }
    // Only bytes left after the last line end form another line, so a file that ends in a line end
    // gets no empty one.
    if (lineStart < s.size())
        endLine (s.size(), "");
    return file;
}

juce::String EngineFile::text() const
{
    juce::StringArray texts;
    for (const auto& line : lines)
        texts.add (line.text);
    return texts.joinIntoString ("\n");
}

std::string EngineFile::bytes() const
{
    auto out = byteOrderMark;
    for (const auto& line : lines)
        out += line.bytes;
    return out;
}

juce::StringArray EngineFile::removeLines (const std::function<bool (const juce::String&)>& picks)
{
    juce::StringArray removed;
    std::vector<Line> kept;
    for (auto& line : lines)
    {
        const auto trimmed = line.text.trim();
        // Blank lines are never offered to picks and so always stay. A removed line takes its own
        // line end with it.
        if (trimmed.isNotEmpty() && picks (trimmed))
            removed.add (trimmed);
        else
            kept.push_back (std::move (line));
    }
    lines = std::move (kept);
    return removed;
}

// Appends to out and may leave part of the text there before returning false, so callers pass a
// string they can throw away. Only Windows-1252 can refuse a character.
bool EngineFile::encode (const juce::String& text, std::string& out) const
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (encoding == Encoding::utf8)
        {
            char buffer[8] = {};
            juce::CharPointer_UTF8 (buffer).write (c);
            out += buffer;
        }
        else if (encoding == Encoding::cp1252)
        {
            if (! toCp1252 (c, out))
                return false;
        }
        else
        {
            const bool le = encoding == Encoding::utf16le;
            auto unit = [&] (juce::juce_wchar u)
            {
                const char hi = (char) ((u >> 8) & 0xff), lo = (char) (u & 0xff);
                out += le ? lo : hi;
                out += le ? hi : lo;
            };
            // The reverse of the joining in decodeUtf16: 0x1F600 is written as 0xD83D and 0xDE00.
            if (c >= 0x10000)
            {
                unit (0xd800 + ((c - 0x10000) >> 10));
                unit (0xdc00 + ((c - 0x10000) & 0x3ff));
            }
            else
                unit (c);
        }
    }
    return true;
}

bool EngineFile::canEncode (const juce::String& text) const
{
    std::string scratch;
    return encode (text, scratch);
}

bool EngineFile::appendLine (const juce::String& text)
{
    const auto end = lineEnd.isNotEmpty() ? lineEnd : newLine();
    std::string lineBytes, endBytes;
    // Both texts are encoded before anything changes, so a refusal leaves the file as it was.
    if (! encode (text, lineBytes) || ! encode (end, endBytes))
        return false;
    // A last line without a line end gets one before a line follows it.
    if (! lines.empty() && ! lines.back().ended)
    {
        // Adding "b" after an unended "a" in a CR LF file gives "a\r\nb\r\n"; without this step
        // the two would run together as one line.
        lines.back().bytes += endBytes;
        lines.back().ended = true;
    }
    lines.push_back ({ text, lineBytes + endBytes, true });
    // A file that was missing counts as read once it has a line.
    status = Status::read;
    return true;
}

juce::String readEngineText (const juce::File& file)
{
    // A missing or unreadable file gives an empty text here, with nothing to tell the two apart.
    return EngineFile::read (file).text();
}

juce::String trimmedText (const char* start, const char* end)
{
    // Most lines start and end in a printable ASCII character: those need no search for the end.
    const auto plain = [] (char c) { return (unsigned char) c > ' ' && (unsigned char) c < 0x80; };
    const juce::String text { juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (end) };
    // The emptiness test comes first because end[-1] lies before an empty range.
    return start != end && plain (*start) && plain (end[-1]) ? text : text.trim();
}

void forEachTrimmedLine (const juce::String& text, const std::function<void (const juce::String&)>& visit)
{
    // memchr looks at many bytes at a time, where a byte-by-byte search was much of reading a file.
    const char* start = text.toRawUTF8();
    const char* const end = start + std::strlen (start);
    const auto next = [end] (const char* from, char c)
    {
        // Returning end when nothing is found lets std::min pick the nearer line end without a
        // special case.
        const auto* found = static_cast<const char*> (std::memchr (from, c, (size_t) (end - from)));
        return found != nullptr ? found : end;
    };
    const char* cr = next (start, '\r');
    const char* lf = next (start, '\n');
    for (;;)
    {
        // Each position is searched again only once start has passed it. A text without CR is thus
        // scanned for it once, not once per line.
        cr = cr < start ? next (start, '\r') : cr;
        lf = lf < start ? next (start, '\n') : lf;
        const auto* lineEnd = std::min (cr, lf);
        // The empty piece between CR and LF is dropped here, so the pair needs no handling of its
        // own.
        if (const auto trimmed = trimmedText (start, lineEnd); trimmed.isNotEmpty())
            visit (trimmed);
        // Tested after the visit, so a last line without a line end is still delivered.
        if (lineEnd == end)
            return;
        start = lineEnd + 1;
    }
}
} // namespace kyr
