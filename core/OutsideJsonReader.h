#pragma once

#include "core/OutsideJsonCheck.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace utils::outsidejson
{
/** Reads JSON straight from UTF-8 bytes into the values the framework's JSON::parse makes of the same
    text, in one pass: no copy of the whole text into a String, no stream per string, and each distinct
    property name meets the framework's string pool once. It reads the common form only; anything it
    does not read exactly as the framework would (single quotes, a syntax error, overlong UTF-8, text
    after the value, a problem the outside-JSON check refuses) makes it give up, and the caller takes
    the checked framework path instead, which then gives the same result or error as always.
    The checks of the outside-JSON check still hold for what it accepts: valid UTF-8, no zero byte,
    whole parts within 64 bits, at most nine exponent digits, no nesting deeper than the limit. */
class OutsideJsonReader
{
public:
    OutsideJsonReader (std::string_view utf8, int maxNestingToAllow) : text (utf8), maxNesting (maxNestingToAllow) {}

    /** The value, when the text is read; false leaves result untouched. */
    bool read (juce::var& result)
    {
        try
        {
            skipWhitespace();
            if (at >= text.size())
                return false; // the framework makes void of blank text; rare enough for the slow path
            const char c = text[at++];
            if (c != '{' && c != '[')
                return false;
            auto value = c == '{' ? readObject() : readArray();
            skipWhitespace();
            if (at != text.size())
                return false;
            result = std::move (value);
            return true;
        }
        catch (const GiveUp&)
        {
            return false;
        }
    }

private:
    struct GiveUp
    {
    };

    [[noreturn]] static void giveUp() { throw GiveUp(); }

    char peek() const { return at < text.size() ? text[at] : '\0'; }

    // The framework skips what iswspace calls blank, decoded; past ASCII the slow path decides.
    void skipWhitespace()
    {
        while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
            ++at;
    }

    void enter()
    {
        if (++depth > maxNesting)
            giveUp();
    }

    juce::var readAny()
    {
        skipWhitespace();
        const char c = peek();
        if (c == '{' || c == '[')
        {
            ++at;
            return c == '{' ? readObject() : readArray();
        }
        if (c == '"')
        {
            ++at;
            return readString();
        }
        if (c == '-' || (c >= '0' && c <= '9'))
            return readNumber();
        if (matchWord ("true"))
            return true;
        if (matchWord ("false"))
            return false;
        if (matchWord ("null"))
            return {};
        giveUp();
    }

    bool matchWord (std::string_view word)
    {
        if (text.substr (at, word.size()) != word)
            return false;
        at += word.size();
        return true;
    }

    juce::var readObject()
    {
        enter();
        auto* object = new juce::DynamicObject();
        juce::var result (object);
        auto& properties = object->getProperties();
        skipWhitespace();
        if (peek() == '}')
        {
            ++at;
            --depth;
            return result;
        }
        for (;;)
        {
            skipWhitespace();
            if (peek() != '"')
                giveUp();
            ++at;
            const auto& name = readPropertyName();
            skipWhitespace();
            if (peek() != ':')
                giveUp();
            ++at;
            properties.set (name, readAny()); // set(), as the framework: a repeated name keeps its place, the last value wins
            skipWhitespace();
            const char c = peek();
            ++at;
            if (c == '}')
                break;
            if (c != ',')
                giveUp();
        }
        --depth;
        return result;
    }

    juce::var readArray()
    {
        enter();
        juce::var result { juce::Array<juce::var>() };
        auto* elements = result.getArray();
        skipWhitespace();
        if (peek() == ']')
        {
            ++at;
            --depth;
            return result;
        }
        for (;;)
        {
            elements->add (readAny());
            skipWhitespace();
            const char c = peek();
            ++at;
            if (c == ']')
                break;
            if (c != ',')
                giveUp();
        }
        // The array grows by half again plus eight, so a one-note list would keep room for eight;
        // a large score holds a hundred thousand such lists, megabytes of memory touched for nothing.
        elements->minimiseStorageOverheads();
        --depth;
        return result;
    }

    const juce::Identifier& readPropertyName()
    {
        const auto start = at;
        const auto value = readString();
        const auto raw = text.substr (start, at - 1 - start);
        if (auto found = names.find (raw); found != names.end())
            return found->second;
        if (value.isEmpty())
            giveUp(); // the framework refuses it, after asserting in a debug build
        return names.emplace (raw, juce::Identifier (value)).first->second;
    }

    /** Reads up to the closing quote (at is just past the opening one). */
    juce::String readString()
    {
        const auto start = at;
        bool plain = true;
        for (;;)
        {
            if (at >= text.size())
                giveUp();
            const auto c = (unsigned char) text[at];
            if (c == '"')
                break;
            if (c == '\\' || c == 0)
            {
                plain = false;
                break;
            }
            at += c < 0x80 ? 1 : sequenceLength();
        }
        if (plain)
        {
            const auto* begin = text.data() + start;
            ++at;
            return juce::String (juce::CharPointer_UTF8 (begin), juce::CharPointer_UTF8 (text.data() + at - 1));
        }
        at = start;
        return readEscapedString();
    }

    /** Length of the UTF-8 sequence at a non-ASCII byte, which the framework copies unchanged: valid
        as the check wants it and not overlong (an overlong sequence is written back shorter). */
    size_t sequenceLength() const
    {
        const auto length = utf8SequenceAt (text, at);
        const auto lead = (unsigned char) text[at];
        if (length == 0 || (lead == 0xe0 && (unsigned char) text[at + 1] < 0xa0) || (lead == 0xf0 && (unsigned char) text[at + 1] < 0x90))
            giveUp();
        return length;
    }

    juce::String readEscapedString()
    {
        buffer.clear();
        for (;;)
        {
            if (at >= text.size())
                giveUp();
            const auto c = (unsigned char) text[at];
            if (c == 0)
                giveUp();
            if (c == '"')
                break;
            if (c >= 0x80)
            {
                const auto length = sequenceLength();
                buffer.append (text.data() + at, length);
                at += length;
                continue;
            }
            ++at;
            if (c != '\\')
            {
                buffer.push_back ((char) c);
                continue;
            }
            appendEscaped();
        }
        ++at;
        return juce::String (juce::CharPointer_UTF8 (buffer.data()), juce::CharPointer_UTF8 (buffer.data() + buffer.size()));
    }

    void appendEscaped()
    {
        // The check skips the byte after a backslash, so a multi-byte one there is refused.
        if (at >= text.size() || (unsigned char) text[at] >= 0x80 || text[at] == 0)
            giveUp();
        juce::juce_wchar c = (unsigned char) text[at++];
        switch (c)
        {
            case 'a': c = '\a'; break;
            case 'b': c = '\b'; break;
            case 'f': c = '\f'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            case 'u': c = readHexCode(); break;
            default: break;
        }
        if (c == 0)
            giveUp();
        char encoded[4];
        auto* end = encoded;
        juce::CharPointer_UTF8 writer (end);
        writer.write (c);
        buffer.append (encoded, (size_t) (writer.getAddress() - encoded));
    }

    juce::juce_wchar readHexCode()
    {
        juce::juce_wchar code = 0;
        for (int i = 0; i < 4; ++i)
        {
            const auto digit = at < text.size() ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) text[at]) : -1;
            if (digit < 0)
                giveUp();
            ++at;
            code = (code << 4) + (juce::juce_wchar) digit;
        }
        return code;
    }

    juce::var readNumber()
    {
        auto end = at;
        if (checkNumber (text, end) != nullptr)
            giveUp();
        const bool negative = text[at] == '-';
        if (negative)
            for (++at; ! isDigit (peek()); ++at) {} // the blanks the check let through
        const auto first = at;
        juce::int64 whole = 0; // the check keeps it within 64 bits
        for (; isDigit (peek()); ++at)
            whole = whole * 10 + (text[at] - '0');
        if (at != end)
            return readDouble (first, end, negative);
        const auto value = negative ? -whole : whole;
        return (whole >> 31) != 0 ? juce::var (value) : juce::var ((int) value);
    }

    /** The framework's own reading of a fraction or exponent, on a terminated copy of the number. */
    juce::var readDouble (size_t first, size_t end, bool negative)
    {
        number.assign (text.data() + first, end - first);
        auto reader = juce::CharPointer_UTF8 (number.data());
        const auto value = juce::CharacterFunctions::readDoubleValue (reader);
        if (reader.getAddress() != number.data() + number.size())
            giveUp();
        at = end;
        return negative ? -value : value;
    }

    std::string_view text;
    size_t at = 0;
    int depth = 0;
    const int maxNesting;
    std::unordered_map<std::string_view, juce::Identifier> names;
    std::string buffer, number;
};
} // namespace utils::outsidejson
