/*
 * Reads integers from text without failing on bad input, and cuts text at a separator.
 */
#include "products/lmv/model/TextNumbers.h"

#include <limits>

namespace lmv::textnum
{
int atoiLike (const juce::String& text)
{
    return atoiLike (text.getCharPointer(), text.getCharPointer().findTerminatingNull());
}

int atoiLike (juce::String::CharPointerType p, juce::String::CharPointerType end)
{
    while (p < end && p.isWhitespace())
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = (p.getAndAdvance() == '-');
    juce::int64 value = 0;
    while (p < end && p.isDigit())
    {
        value = value * 10 + (p.getAndAdvance() - '0');
        // Capping after each digit keeps long numbers inside 64 bits. The cap is one above the int
        // maximum so that "-2147483648" still reads exactly, while "2147483648" is brought down to
        // 2147483647 by the final clamp.
        if (value > (juce::int64) std::numeric_limits<int>::max() + 1)
            value = (juce::int64) std::numeric_limits<int>::max() + 1;
    }
    value = negative ? -value : value;
    return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

juce::StringArray splitAll (const juce::String& text, juce::juce_wchar separator)
{
    juce::StringArray pieces;
    int start = 0;
    for (;;)
    {
        const int next = text.indexOfChar (start, separator);
        if (next < 0)
            break;
        pieces.add (text.substring (start, next));
        start = next + 1;
    }
    // The rest after the last separator is a piece too: "a,,b" gives "a", "" and "b".
    pieces.add (text.substring (start));
    return pieces;
}
} // namespace lmv::textnum
