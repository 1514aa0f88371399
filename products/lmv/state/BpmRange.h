#pragma once

#include <juce_core/juce_core.h>

namespace lmv
{
/** The visible tempo range of the tempo lane: low ≥ 0 and high ≥ low + 20. Text form "low,high". */
struct BpmRange
{
    static constexpr int minSpan = 20;

    int low = 0;
    int high = minSpan;

    BpmRange() = default;
    BpmRange (int low, int high);

    /** Stores the range after the span rule: low kept between 0 and the largest value that leaves
        room for the span, high raised to low + minSpan. */
    void set (int newLow, int newHigh);

    /** Two comma-separated integers; any other text gives the default range. */
    static BpmRange fromString (const juce::String& text);
    juce::String toString() const;

    bool operator== (const BpmRange&) const = default;
};
} // namespace lmv
