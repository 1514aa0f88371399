#pragma once

#include <juce_core/juce_core.h>

#include <limits>

namespace lmv
{
/** Tick sums and products of host-given or stored numbers, kept in the int range instead of
    overflowing. */
inline int clampToInt (juce::int64 value)
{
    return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}
} // namespace lmv
