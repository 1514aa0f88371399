#pragma once

#include <juce_core/juce_core.h>

namespace lmv
{
/** A staff's mute state in the host. */
enum class MuteMode
{
    muted = 0,
    halfMuted = 1,
    notMuted = 2
};

/** "muted", "halfMuted"; any other text is not muted. */
MuteMode muteModeFromString (const juce::String& text);
/** "muted", "halfMuted", "notMuted"; the empty text for a value outside those. */
juce::String muteModeToString (MuteMode mode);
} // namespace lmv
