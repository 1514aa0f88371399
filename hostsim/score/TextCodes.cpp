/*
 * Splits a text into formatting codes and the plain runs between them in a single left-to-right
 * walk, which both public methods share: one filters the pieces, the other lists them. Joined
 * again, the pieces give back the input exactly.
 */
#include "hostsim/score/TextCodes.h"

namespace hostsim
{
namespace
{
// Single letters match case-sensitively; longer codes go by their first letter alone.
bool isDropped (const juce::String& code)
{
    // code without its backslashes
    if (code.length() == 1)
        return juce::String ("BbIiUu").containsChar (code[0]);
    return code.startsWithChar ('f') || code.startsWithChar ('s') || code.startsWithChar ('c');
}

template <typename Visit>
void walk (const juce::String& raw, Visit visit)
{
    int at = 0;
    while (at < raw.length())
    {
        const int open = raw.indexOfChar (at, '\\');
        const int close = open < 0 ? -1 : raw.indexOfChar (open + 1, '\\');
        // A backslash without a partner opens no code, so the rest is plain text.
        if (close < 0)
        {
            visit (raw.substring (at), false);
            return;
        }
        if (open > at)
            visit (raw.substring (at, open), false);
        visit (raw.substring (open, close + 1), true);
        at = close + 1;
    }
}
} // namespace

juce::String TextCodes::plainText (const juce::String& raw)
{
    juce::String out;
    walk (raw, [&] (const juce::String& piece, bool code)
    {
        if (! code || ! isDropped (piece.substring (1, piece.length() - 1)))
            out << piece;
    });
    return out;
}

juce::StringArray TextCodes::pieces (const juce::String& raw)
{
    juce::StringArray out;
    walk (raw, [&] (const juce::String& piece, bool) { out.add (piece); });
    return out;
}
} // namespace hostsim
