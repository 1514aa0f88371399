#pragma once

#include <juce_core/juce_core.h>

namespace music
{
/** The decimal integer at the start of a text: white space, one optional sign ("+" or "-"),
    then digits up to the first other character. No digits give 0; values beyond the int range
    saturate. */
int leadingInteger (const juce::String& text);
} // namespace music
