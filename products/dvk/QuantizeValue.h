#pragma once

#include <juce_core/juce_core.h>

namespace dvk
{
/** A quantize grid: a note value, optionally as a tuplet (tupletN in the time of tupletM). */
struct QuantizeValue
{
    int noteValue = 16; // 1 whole ... 64 sixty-fourth
    int tupletN = 1;
    int tupletM = 1;

    /** "Sixteenth", or "Eighth@3:2" for a tuplet grid. */
    juce::String toString() const;
    static QuantizeValue fromString (const juce::String& text);
    /** The grid step in host ticks (256 a quarter). */
    int toTicks() const;

    bool operator== (const QuantizeValue&) const = default;
};
} // namespace dvk
