#pragma once

#include <juce_core/juce_core.h>

namespace ov::test
{
/** Whether a character ends a line where it is shown (the C0 controls, DEL, the C1 controls with
    their next line, the Unicode line and paragraph separators). */
inline bool breaksALine (juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

/** The first character of a shown line that would break it, as "U+XXXX at N"; empty when none. */
inline juce::String firstLineBreak (const juce::String& shown)
{
    int index = 0;
    for (auto p = shown.getCharPointer(); ! p.isEmpty(); ++index)
        if (const auto c = p.getAndAdvance(); breaksALine (c))
            return "U+" + juce::String::toHexString ((int) c).paddedLeft ('0', 4) + " at " + juce::String (index);
    return {};
}
} // namespace ov::test
