#pragma once

#include <juce_core/juce_core.h>

namespace lmv
{
enum TrackKind { staffTrack = 0, audioTrack = 1 };

/** "Audio" is an audio track; any other text a staff track. */
TrackKind trackTypeFromString (const juce::String& text);
/** 1 writes "Audio"; any other value "Notation". */
juce::String trackTypeToString (int kind);
} // namespace lmv
