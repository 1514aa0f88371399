#include "core/ShownText.h"

namespace utils
{
namespace
{
void appendEscaped (juce::String& shown, juce::juce_wchar c, bool escapeQuotes)
{
    if (escapeQuotes && (c == '"' || c == '\\'))
    {
        shown << "\\" << juce::String::charToString (c);
        return;
    }
    switch (c)
    {
        case '\n': shown << "\\n"; return;
        case '\r': shown << "\\r"; return;
        case '\t': shown << "\\t"; return;
        case '\b': shown << "\\b"; return;
        case '\f': shown << "\\f"; return;
        default: break;
    }
    // JSON leaves DEL, the C1 controls (U+0085 is a line break) and the Unicode line and paragraph
    // separators as they are; a line shows them escaped too.
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029)
        shown << "\\u" << juce::String::toHexString ((int) c).paddedLeft ('0', 4);
    else
        shown << juce::String::charToString (c);
}

// Text a site has shown already holds escapes, and a line shows it through here once more: a cut
// through an escape would leave characters that read as something else.
juce::String withoutHalfEscape (const juce::String& shown)
{
    const auto slash = shown.lastIndexOfChar ('\\');
    if (slash < 0)
        return shown;
    const auto after = shown.substring (slash + 1);
    if (after.isNotEmpty() && (after.length() > 4 || after[0] != 'u' || ! after.substring (1).containsOnly ("0123456789abcdef")))
        return shown;
    // An even run of backslashes is whole escaped backslashes.
    const auto upTo = shown.substring (0, slash + 1);
    const auto run = upTo.length() - upTo.trimCharactersAtEnd ("\\").length();
    return run % 2 == 1 ? upTo.dropLastCharacters (1) : shown;
}

juce::String escaped (const juce::String& text, int longest, bool escapeQuotes)
{
    juce::String shown;
    shown.preallocateBytes ((size_t) juce::jmin (text.getNumBytesAsUTF8(), (size_t) longest * 4) + 8);
    int count = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++count)
    {
        if (count == longest)
            return withoutHalfEscape (shown) + "...";
        appendEscaped (shown, p.getAndAdvance(), escapeQuotes);
    }
    return shown;
}
} // namespace

juce::String shownText (const juce::String& text, int longest)
{
    return escaped (text, longest, true);
}

juce::String shownLine (const juce::String& text)
{
    return shownLine (text, shownLineLength);
}

juce::String shownLine (const juce::String& text, int longest)
{
    return escaped (text, longest, false);
}

juce::String quoted (const juce::String& text, int longest)
{
    return "\"" + shownText (text, longest) + "\"";
}

juce::String shownPath (const juce::String& path)
{
    return escaped (path, shownPathLength, false);
}

juce::String shownPaths (const juce::StringArray& paths)
{
    juce::StringArray shown;
    for (const auto& path : paths)
        shown.add (shownPath (path));
    return shown.joinIntoString ("\n");
}
} // namespace utils
