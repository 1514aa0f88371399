/*
 * Searches and replaces by the Knuth-Morris-Pratt method. The constructor prepares the border
 * table once, and forEachMatch uses it to walk a text without stepping back. The public methods
 * differ in their visitors: one stops at the first match, one remembers the latest, one picks
 * those to replace. Byte offsets become character indexes only in the results of the two searches.
 */
#include "hostsim/members/TextMatcher.h"

#include "hostsim/language/ValueBounds.h"

#include <optional>

namespace hostsim
{
namespace
{
// The view points into the string's own storage, so the string must outlive it.
std::string_view bytesOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}
} // namespace

// The bytes are copied, so a temporary string may be passed. The pattern member must stay declared
// before border, whose size depends on it. For "abab" the borders are 0, 0, 1, 2.
TextMatcher::TextMatcher (const juce::String& p) : pattern (bytesOf (p)), border (pattern.size(), 0)
{
    for (size_t i = 1, k = 0; i < pattern.size(); ++i)
    {
        while (k > 0 && pattern[i] != pattern[k])
            k = border[k - 1];
        if (pattern[i] == pattern[k])
            ++k;
        border[i] = k;
    }
}

template <typename Visit>
void TextMatcher::forEachMatch (std::string_view text, Visit&& visit) const
{
    if (pattern.empty())
        return;
    for (size_t i = 0, k = 0; i < text.size(); ++i)
    {
        while (k > 0 && text[i] != pattern[k])
            k = border[k - 1];
        if (text[i] == pattern[k])
            ++k;
        if (k == pattern.size())
        {
            if (! visit (i + 1 - k))
                return;
            // Going on from the border finds overlapping matches, "aa" in "aaa" at 0 and 1, and
            // keeps k inside the pattern for the next comparison.
            k = border[k - 1];
        }
    }
}

int TextMatcher::characterIndex (std::string_view text, size_t byteOffset)
{
    int index = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter
    // adds 1.
    for (size_t i = 0; i < byteOffset; ++i)
        index += (static_cast<unsigned char> (text[i]) & 0xC0) != 0x80 ? 1 : 0;
    return index;
}

int TextMatcher::firstIn (const juce::String& text) const
{
    if (pattern.empty())
        return 0;
    const auto bytes = bytesOf (text);
    int found = -1;
    forEachMatch (bytes, [&] (size_t at) {
        found = characterIndex (bytes, at);
        return false;
    });
    return found;
}

int TextMatcher::lastIn (const juce::String& text) const
{
    const auto bytes = bytesOf (text);
    std::optional<size_t> last;
    forEachMatch (bytes, [&] (size_t at) {
        last = at;
        return true;
    });
    return last ? characterIndex (bytes, *last) : -1;
}

juce::String TextMatcher::replaceAllIn (const juce::String& text, const juce::String& replacement) const
{
    jassert (! pattern.empty());
    const auto bytes = bytesOf (text);
    const auto with = bytesOf (replacement);
    // Twice over the text, counting and then copying: a list of the places could outgrow the text.
    const auto forEachReplaced = [&] (auto&& visit) {
        size_t nextFree = 0;
        forEachMatch (bytes, [&] (size_t at) {
            // Drops matches that overlap one already taken: "aa" in "aaaa" matches at 0, 1 and 2,
            // and only 0 and 2 are visited.
            if (at >= nextFree)
            {
                visit (at);
                nextFree = at + pattern.size();
            }
            return true;
        });
    };
    size_t count = 0;
    forEachReplaced ([&count] (size_t) { ++count; });
    // The matches counted do not overlap, so the subtraction cannot go below zero. The limit is
    // checked before any memory is reserved.
    const auto size = bytes.size() - count * pattern.size() + count * with.size();
    ValueBounds::checkTextBytes (size, "Replace");
    std::string result;
    result.reserve (size);
    size_t from = 0;
    forEachReplaced ([&] (size_t at) {
        result.append (bytes.substr (from, at - from)).append (with);
        from = at + pattern.size();
    });
    result.append (bytes.substr (from));
    return juce::String::fromUTF8 (result.data(), static_cast<int> (result.size()));
}
} // namespace hostsim
