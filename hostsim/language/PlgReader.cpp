/*
 * Turns the text of a plug-in file into a tree of PlgEntry values by recursive descent, one
 * character at a time. read() checks the outer braces and starts readGroup, which collects what
 * readEntry returns, and readEntry calls readGroup again for a child group. They share the
 * position, the line count and the group depth. Errors are thrown as ReadFailure from wherever
 * they are found, and read() turns them into a failed Result.
 */
#include "hostsim/language/PlgReader.h"

namespace hostsim
{
namespace
{
struct ReadFailure
{
    int line;
    juce::String message;
};

bool isNameChar (juce::juce_wchar c) { return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_'; }
} // namespace

// juce::String keeps UTF-8 by default, where reaching the nth character means walking from the
// start. The array lets peek() and the slices in readQuoted and readName go straight to a
// position.
PlgReader::PlgReader (const juce::String& text)
{
    chars.reserve (text.getNumBytesAsUTF8()); // at least one byte a character
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        chars.push_back (*p);
    size = chars.size();
}

PlgReader::Result PlgReader::read (const juce::String& text)
{
    PlgReader reader (text);
    Result result;
    try
    {
        reader.skipBlanks();
        if (reader.next() != '{')
            reader.fail ("a plug-in file starts with '{'");
        reader.readGroup (result.entries, true);
        reader.skipBlanks();
        if (reader.pos < reader.size)
            reader.fail ("text after the plug-in's closing '}'");
        result.ok = true;
    }
    catch (const ReadFailure& f)
    {
        // readGroup fills the result in place, so the entries read before the error are dropped
        // here.
        result.entries.clear();
        result.errorLine = f.line;
        result.error = f.message;
    }
    return result;
}

// At the end it gives 0 and stays put. Consume characters only through here, or the line numbers
// in entries and errors drift.
juce::juce_wchar PlgReader::next()
{
    if (pos >= size)
        return 0;
    auto c = chars[pos++];
    if (c == '\n')
        ++line;
    return c;
}

void PlgReader::fail (const juce::String& message) const { throw ReadFailure { line, message }; }

void PlgReader::skipBlanks()
{
    for (;;)
    {
        while (pos < size && juce::CharacterFunctions::isWhitespace (peek()))
            next();
        if (pos + 1 < size && chars[pos] == '/' && chars[pos + 1] == '/')
        {
            while (pos < size && peek() != '\n')
                next();
            continue;
        }
        return;
    }
}

void PlgReader::readGroup (std::vector<PlgEntry>& into, bool topLevel)
{
    const int openLine = line;
    // The outer group counts as level one, so the 65th open group fails. This bounds the recursion
    // between readGroup and readEntry.
    if (++groupDepth > 64)
        fail ("groups nested more than 64 deep");
    for (;;)
    {
        skipBlanks();
        if (pos >= size)
        {
            throw ReadFailure { openLine, topLevel ? juce::String ("the plug-in's closing '}' is missing")
                                                   : juce::String ("this group's closing '}' is missing") };
        }
        if (peek() == '}')
        {
            next();
            --groupDepth;
            return;
        }
        into.push_back (readEntry());
    }
}

PlgEntry PlgReader::readEntry()
{
    PlgEntry entry;
    entry.line = line;
    if (peek() == '"')
    {
        entry.valueLine = line;
        entry.value = readQuoted();
        entry.hasValue = true;
        return entry;
    }
    entry.name = readName();
    skipBlanks();
    if (peek() == '"')
    {
        entry.valueLine = line;
        entry.value = readQuoted();
        entry.hasValue = true;
        // In Run "(x) { Say("hi") }" the quote before hi ends the value, which is then "(x) {
        // Say(". Checking for the '}' reports that here, instead of as a puzzling error about the
        // next entry.
        if (entry.isMethod() && ! entry.value.trimEnd().endsWithChar ('}'))
            fail ("the text of method '" + entry.name
                  + "' ends before its closing '}' (a double quote inside a method must not be written raw)");
        skipBlanks();
    }
    if (peek() == '{')
    {
        next();
        entry.hasChildren = true;
        readGroup (entry.children, false);
    }
    return entry;
}

juce::String PlgReader::readQuoted()
{
    const int openLine = line;
    next(); // the opening quote
    const auto start = pos;
    // A backslash takes the next character with it, so a\"b stays one value. The backslash itself
    // remains in the returned text.
    while (pos < size && peek() != '"')
        if (next() == '\\' && pos < size)
            next();
    if (pos >= size)
        throw ReadFailure { openLine, "a quoted value opened here is never closed" };
    const auto end = pos;
    next(); // the closing quote
    return juce::String (juce::CharPointer_UTF32 (chars.data() + start), end - start);
}

juce::String PlgReader::readName()
{
    if (! isNameChar (peek()))
    {
        auto c = peek();
        fail (c == 0 ? juce::String ("unexpected end of the file")
                     : "expected an entry name, found '" + juce::String::charToString (c) + "'");
    }
    const auto start = pos;
    while (isNameChar (peek()))
        next();
    return juce::String (juce::CharPointer_UTF32 (chars.data() + start), pos - start);
}
} // namespace hostsim
