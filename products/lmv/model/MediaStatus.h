#pragma once

#include <juce_core/juce_core.h>

namespace lmv
{
/** Status of a media item of the score's media registry. */
enum class MediaStatus
{
    ok = 0,
    missing = 1,
    unsupported = 2
};

/** "Ok", "Missing", "Unsupported"; any other text reads as missing. */
MediaStatus mediaStatusFromString (const juce::String& text);
/** Any value outside the three writes "Missing". */
juce::String mediaStatusToString (MediaStatus status);
} // namespace lmv
