#pragma once

#include "products/lmv/state/SaturatingInt.h"

#include <cmath>

namespace lmv
{
/** Nearest integer with ties to even, saturated to the int range: the rounding of every pixel and
    tick computation of the lanes. */
inline int roundEven (double value) { return clampToInt ((juce::int64) std::nearbyint (value)); }
} // namespace lmv
