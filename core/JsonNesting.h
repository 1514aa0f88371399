#pragma once

#include <juce_core/juce_core.h>

namespace utils
{
/** True when an array or object in the JSON text opens deeper than the limit (brackets inside
    strings aside). The framework's parser recurses per level, so outside text is checked first. */
bool jsonNestsDeeperThan (const juce::String& text, int limit);
} // namespace utils
