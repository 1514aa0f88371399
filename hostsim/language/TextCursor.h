#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** Reads the character at an index of a text, walking from the place of the last read when the
    text is the same: a loop over a long text's characters costs one step each, not a walk from the
    text's start (its characters are stored as UTF-8, so an index cannot be jumped to). */
class TextCursor
{
public:
    /** The character, or 0 when the index is outside the text. */
    juce::juce_wchar at (const juce::String& text, int index);

private:
    juce::String held; // keeps the text, so its address stays its own while the place points into it
    juce::CharPointer_UTF8 place { nullptr };
    int placeIndex = 0;
};
} // namespace hostsim
