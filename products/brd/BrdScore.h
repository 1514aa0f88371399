#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace brd
{
/** Tick arithmetic runs in 64 bits and lands here, so that absurd host numbers cannot overflow. */
inline int clampToInt (long long value)
{
    return (int) std::clamp<long long> (value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

/** A place in the selection: bar number and ticks from the bar's start. */
struct BarPosition
{
    int bar = 1;
    int ticks = 0;

    bool operator== (const BarPosition&) const = default;
};

/** Position arithmetic over the bars of a walking-bass selection tree (`SCORE`). A position
    is carried into the following bars by their lengths; the last bar absorbs any overflow.
    The bars are indexed at construction, so every query takes logarithmic time at most. */
class BrdScore
{
public:
    explicit BrdScore (juce::ValueTree scoreTree);

    /** The `BAR` with that number, or an invalid tree. */
    juce::ValueTree findBar (int barNumber) const;
    /** The largest bar number (0 without bars). */
    int lastBarNumber() const;
    /** Ticks from the start of the selection, counting the bars before the first with that number. */
    int globalTicks (BarPosition position) const;
    BarPosition positionFromGlobalTicks (int global) const;
    /** Carries ticks beyond a bar's end into the following bars. */
    BarPosition normalizePosition (int bar, int ticks) const;
    int ticksBetween (BarPosition a, BarPosition b) const;
    /** The position moved into the selection: one before its start to the start, one past the
        end of its bars to that end. */
    BarPosition clampToSelection (BarPosition position) const;

private:
    struct Bar
    {
        int number;
        int length;
    };

    juce::ValueTree barList;
    std::vector<Bar> bars;                       // list order
    std::vector<long long> startOf;              // ticks before each bar, and the total
    std::unordered_map<int, size_t> firstIndexOf; // bar number to its first place in the list
    std::vector<long long> numberedStart;        // ticks of the bars numbered below each of sortedNumbers
    std::vector<int> sortedNumbers;
    int last = 0;
    bool lengthsNonNegative = true;
};
} // namespace brd
