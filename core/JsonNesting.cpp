/*
 * Scans the text once, counting brackets open outside strings, and stops at the first one past the
 * limit; "[[1]]" exceeds 1 but not 2.
 */
#include "core/JsonNesting.h"

namespace utils
{
bool jsonNestsDeeperThan (const juce::String& text, int limit)
{
    int depth = 0;
    bool inString = false, escaped = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (inString)
        {
            // An escaped quote must not end the string, or brackets after it would count.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > limit)
            return true;
        else if (c == ']' || c == '}')
            --depth;
    }
    return false;
}
} // namespace utils
