#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace lmv
{
/** n notes in the time of m; 1:1 (or any n equal to m) means no tuplet. */
struct TupletRatio
{
    int n = 1;
    int m = 1;

    /** "n:m"; a text without ":" or with a number not above 0 gives 1:1. */
    static TupletRatio fromString (const juce::String& text);
    /** "n:m" in decimal. */
    juce::String toString() const;
    /** The tuplet's common name ("None", "Triplet", ...), or its text when it has none. */
    juce::String getName() const;

    /** The ratios that have a name, in menu order: 1:1, 3:2, 5:4, 6:4, 7:4, 9:8. */
    static const std::array<TupletRatio, 6>& namedRatios();

    bool isPlain() const { return n == m; }
    bool operator== (const TupletRatio&) const = default;
};
} // namespace lmv
