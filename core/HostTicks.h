#pragma once

namespace utils
{
/** The host measures score time in ticks, 256 to a quarter note. */
inline constexpr int ticksPerQuarter = 256;
} // namespace utils
