#pragma once

#include <juce_core/juce_core.h>

/** The flute tool's two-valued choices and their texts. Reading gives value 0 only for the exact
    value-0 name and value 1 for anything else; writing gives one of the two names. */
namespace tml
{
enum class FluteType { FiveHole = 0, SixHole = 1 };
enum class Direction { Concert = 0, NakaiTab = 1 };
enum class Placement { Above = 0, Below = 1 };
enum class StaffSize { Normal = 0, Small = 1 };

FluteType fluteTypeFromString (const juce::String& text);
Direction directionFromString (const juce::String& text);
Placement placementFromString (const juce::String& text);
StaffSize staffSizeFromString (const juce::String& text);

juce::String fluteTypeToString (FluteType value);
juce::String directionToString (Direction value);
juce::String placementToString (Placement value);
juce::String staffSizeToString (StaffSize value);
} // namespace tml
