#pragma once

#include "products/lmv/state/TupletRatio.h"

namespace lmv
{
/** A snap value: a note value (divisor of a whole note) with an optional tuplet, e.g. "Eighth@3:2". */
struct QuantizeValue
{
    int noteValue = 16;
    TupletRatio tuplet;

    /** Total parse: an unknown note-value text gives sixteenths, a damaged tuplet gives none. */
    static QuantizeValue fromString (const juce::String& text);
    /** The note-value text, then "@" and the tuplet text only when the tuplet is not plain. */
    juce::String toString() const;
    /** The grid step in ticks (1024 to a whole note), scaled by the tuplet. */
    int toTicks() const;

    bool operator== (const QuantizeValue&) const = default;
};
} // namespace lmv
