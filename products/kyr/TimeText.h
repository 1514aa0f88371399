#pragma once

#include <juce_core/juce_core.h>

namespace kyr
{
/** Local time in ISO 8601 with milliseconds and UTC offset: 2026-12-12T20:15:05.123+01:00,
    ending in "Z" when the local offset is zero. */
juce::String isoTimeText (juce::Time time);
/** isoTimeText with every ':' and '.' turned into '-', for file names. */
juce::String fileTimeStamp (juce::Time time);
} // namespace kyr
