#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>
#include <vector>

namespace hostsim
{
/** Finds one text in others in time linear in both: the framework's search compares the whole
    pattern at every position, and its replacement copies the whole text for each occurrence, so
    a long text of near matches took minutes. Works on the UTF-8 bytes; a match of a whole
    pattern always starts at a character. */
class TextMatcher
{
public:
    explicit TextMatcher (const juce::String& pattern);

    /** Index in characters of the first occurrence; 0 for an empty pattern, -1 when none. */
    int firstIn (const juce::String& text) const;
    /** Index in characters of the last occurrence (occurrences may overlap); -1 when none or the
        pattern is empty. */
    int lastIn (const juce::String& text) const;
    /** Every occurrence, from the left and not overlapping, replaced; ScriptError when the result
        would be a text larger than the language holds. The pattern must not be empty. */
    juce::String replaceAllIn (const juce::String& text, const juce::String& replacement) const;

private:
    /** Calls visit (byte offset) for each occurrence from the left, overlapping ones included. */
    template <typename Visit>
    void forEachMatch (std::string_view text, Visit&& visit) const;
    static int characterIndex (std::string_view text, size_t byteOffset);

    std::string pattern;
    /** For each prefix of the pattern, the length of its longest proper border. */
    std::vector<size_t> border;
};
} // namespace hostsim
