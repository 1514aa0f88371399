#pragma once

#include "products/dvk/QuantizeValue.h"

namespace dvk
{
/** The import's quantize setting, kept in the state as text ("Sixteenth", "off:Eighth"). */
struct SnapSettings
{
    bool enabled = true;
    QuantizeValue value;

    juce::String toString() const;
    static SnapSettings fromString (const juce::String& text);

    /** Rounds a tick value to the nearest grid line, halfway going up; unchanged when off. */
    int snap (int ticks) const;
};
} // namespace dvk
