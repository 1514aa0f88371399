#pragma once

#include <juce_core/juce_core.h>

namespace lmv
{
/** The lane shown under a staff: 0 none, 1 velocity, 2 automation. */
int showLaneModeFromString (const juce::String& text);
/** Any value outside the three writes "None". */
juce::String showLaneModeToString (int mode);
} // namespace lmv
