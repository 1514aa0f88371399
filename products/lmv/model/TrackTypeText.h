#pragma once

#include <juce_core/juce_core.h>

namespace lmv
{
/** "Audio" is an audio track (1); any other text a staff track (0). */
int trackTypeFromString (const juce::String& text);
/** 1 writes "Audio"; any other value "Notation". */
juce::String trackTypeToString (int kind);
} // namespace lmv
