#pragma once

#include "products/lmv/state/SaturatingInt.h"

#include <cmath>
#include <limits>

namespace lmv
{
/** Nearest integer with ties to even, saturated to the int range: the rounding of every pixel and
    tick computation of the lanes. */
inline int roundEven (double value)
{
    // Adding and taking away 1.5 * 2^52 rounds as nearbyint does (to nearest, ties to even, in the
    // default mode) without its library call, which saves and restores the floating-point state:
    // a lane rounds every item it places. Anything larger is far past the int range, and casting
    // what is past the 64-bit range would be undefined: it saturates here (NaN to the low end).
    constexpr double shift = 0x1.8p52;
    if (std::abs (value) < 0x1p51)
        return clampToInt ((juce::int64) ((value + shift) - shift));
    return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
} // namespace lmv
