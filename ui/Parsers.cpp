/*
 * Reads numbers out of typed text by clamping rather than failing.
 */
#include "ui/Parsers.h"

#include <cmath>
#include <limits>

namespace gfx
{
int parseInt (juce::String text)
{
    auto s = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *s == '-';
    if (negative)
        ++s;

    // Accumulate as a negative number: its range reaches INT_MIN.
    constexpr auto lowest = std::numeric_limits<int>::min();
    long long value = 0;
    // Each step stops at one below INT_MIN, so endless digits cannot overflow the long long. For
    // 2147483648 the value is -2147483648: kept with a minus sign, capped to 2147483647 without.
    for (auto c = *s; c >= '0' && c <= '9'; c = *++s)
        value = std::max<long long> (value * 10 - (c - '0'), lowest - 1LL);

    if (negative)
        return (int) std::max<long long> (value, lowest);
    return (int) std::min<long long> (-value, std::numeric_limits<int>::max());
}

float parseFloat (juce::String text)
{
    const auto value = text.getDoubleValue();
    if (std::isnan (value))
        return 0.0f;
    constexpr auto largest = std::numeric_limits<float>::max();
    // Clamped while still a double, because converting an out-of-range double to float is
    // undefined.
    return (float) juce::jlimit<double> (-largest, largest, value);
}
} // namespace gfx
