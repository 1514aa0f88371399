#pragma once

#include <juce_core/juce_core.h>

namespace dvk
{
/** Chip contents as stored in the state: JSON text, empty for void. Reading gives void for empty
    or unreadable text, and for text the framework's reader would misread (numbers past 64 bits,
    deep nesting). */
juce::var readJsonText (const juce::String& text);
juce::String writeJsonText (const juce::var& content);
} // namespace dvk
