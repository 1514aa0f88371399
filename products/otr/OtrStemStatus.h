#pragma once

#include <juce_core/juce_core.h>

namespace otr
{
/** Where a stem stands in its last export; kept in the score as text. */
enum class StemStatus
{
    Idle = 0,
    Cued = 1,
    Processing = 2,
    Failed = 3,
    Exported = 4
};

/** "Idle", "Cued", "Processing", "Failed" or "Exported"; an empty text for any other value. */
juce::String stemStatusToString (StemStatus status);
/** The status a text names; any other text reads as Idle. */
StemStatus stemStatusFromString (const juce::String& text);
} // namespace otr
