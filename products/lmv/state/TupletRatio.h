#pragma once

#include <juce_core/juce_core.h>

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

    bool isPlain() const { return n == m; }
    bool operator== (const TupletRatio&) const = default;
};
} // namespace lmv
