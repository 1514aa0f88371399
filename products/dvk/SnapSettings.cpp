/*
 * Turns the quantize setting into its stored text and back, and rounds ticks to its grid.
 */
#include "products/dvk/SnapSettings.h"

namespace dvk
{
juce::String SnapSettings::toString() const
{
    return (enabled ? juce::String() : juce::String ("off:")) + value.toString();
}

SnapSettings SnapSettings::fromString (const juce::String& text)
{
    SnapSettings settings;
    if (text.isEmpty())
        return settings;
    settings.enabled = ! text.startsWith ("off:");
    settings.value = QuantizeValue::fromString (settings.enabled ? text : text.fromFirstOccurrenceOf (":", false, false));
    return settings;
}

int SnapSettings::snap (int ticks) const
{
    const auto grid = value.toTicks();
    if (! enabled || grid <= 0)
        return ticks;
    // Adding half a step before cutting off the remainder does the rounding: with a grid of 64, 95
    // gives 64 and 96 gives 128.
    const auto shifted = (juce::int64) ticks + grid / 2;
    return (int) (shifted - shifted % grid);
}
} // namespace dvk
