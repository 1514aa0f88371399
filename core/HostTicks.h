#pragma once

namespace utils
{
/** The host measures score time in ticks, 256 to a quarter note. */
inline constexpr int ticksPerQuarter = 256;
/** A whole note, also the length of a 4/4 bar. */
inline constexpr int ticksPerWhole = 4 * ticksPerQuarter;
} // namespace utils
