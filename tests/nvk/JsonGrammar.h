#pragma once

#include <juce_core/juce_core.h>

namespace nvk::test
{
/** True when the text is one JSON value by the JSON grammar, surrounding blanks allowed.
    Checks the grammar only, so numbers of any length are fine: JUCE 7.0.5's parser reads long
    integers into an int64 that overflows, which makes it unfit for texts holding them. */
bool isJsonText (const juce::String& text);
} // namespace nvk::test
