#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>

/** The check of JSON that comes from outside the process: the host, files, the network. The framework's
    reader overflows on integers past 64 bits and on long exponents, reads past the end of the text
    after a minus without digits or in broken UTF-8, and recurses once per nesting level; such text
    is refused here before the framework sees it. Header-only, so the stand-ins use it too. */
namespace utils
{
/** Deeper than any file or message of the kit or the host nests. */
inline constexpr int maxOutsideJsonNesting = 64;

namespace outsidejson
{
    /** Length of the valid UTF-8 sequence at i, or 0 when it is not one. */
    inline size_t utf8SequenceAt (std::string_view s, size_t i)
    {
        const auto lead = (unsigned char) s[i];
        if (lead < 0x80)
            return 1;
        const size_t length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3 : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
        if (length == 0 || i + length > s.size())
            return 0;
        for (size_t k = 1; k < length; ++k)
            if (((unsigned char) s[i + k] & 0xc0) != 0x80)
                return 0;
        return length;
    }

    inline bool isDigit (char c) { return c >= '0' && c <= '9'; }

    /** Checks the number starting at i (a '-' or a digit outside a string) and moves i past it;
        an empty result means the framework can read it. */
    inline const char* checkNumber (std::string_view s, size_t& i)
    {
        if (s[i] == '-')
        {
            ++i;
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n'))
                ++i;
            if (i >= s.size() || ! isDigit (s[i]))
                return "a minus not followed by a digit";
        }
        juce::uint64 value = 0;
        for (; i < s.size() && isDigit (s[i]); ++i)
        {
            // Checked before multiplying: a twentieth digit could wrap the tenfold value round.
            const auto digit = (juce::uint64) (s[i] - '0');
            if (value > ((juce::uint64) std::numeric_limits<juce::int64>::max() - digit) / 10)
                return "a number whose whole part does not fit in 64 bits";
            value = value * 10 + digit;
        }
        if (i < s.size() && s[i] == '.')
            for (++i; i < s.size() && isDigit (s[i]); ++i) {}
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
        {
            if (++i < s.size() && (s[i] == '+' || s[i] == '-'))
                ++i;
            const auto start = i;
            for (; i < s.size() && isDigit (s[i]); ++i) {}
            if (i - start > 9)
                return "a number with an exponent of more than 9 digits";
        }
        return nullptr;
    }

    inline juce::String errorAt (std::string_view s, size_t at, const juce::String& message)
    {
        int line = 1, column = 1;
        for (size_t i = 0; i < at; i += juce::jmax ((size_t) 1, utf8SequenceAt (s, i)))
        {
            ++column;
            if (s[i] == '\n')
            {
                ++line;
                column = 1;
            }
        }
        return juce::String (line) + ":" + juce::String (column) + ": error: " + message;
    }
} // namespace outsidejson

/** Why the framework's reader must not see this UTF-8 text, in its own "line:column: error:" form;
    empty when it may. */
inline juce::String outsideJsonProblem (std::string_view s, int maxNesting = maxOutsideJsonNesting)
{
    using namespace outsidejson;
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < s.size();)
    {
        const auto length = utf8SequenceAt (s, i);
        if (length == 0)
            return errorAt (s, i, "text that is not valid UTF-8");
        const char c = s[i];
        if (c == 0)
            return errorAt (s, i, "a zero byte");
        if (inString)
        {
            if (c == '\\' && i + 1 < s.size())
                ++i;
            else if (c == '"')
                inString = false;
            i += length;
            continue;
        }
        if (c == '-' || isDigit (c))
        {
            const auto start = i;
            if (auto* problem = checkNumber (s, i))
                return errorAt (s, start, problem);
            continue;
        }
        if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > maxNesting)
            return errorAt (s, i, "arrays or objects nested more than " + juce::String (maxNesting) + " deep");
        else if (c == ']' || c == '}')
            --depth;
        i += length;
    }
    return {};
}
} // namespace utils
