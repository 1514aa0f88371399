#pragma once

#include <chrono>

namespace ov::bench
{
/** Wall time of one call in ms. */
template <typename Fn>
double millisecondsOf (Fn&& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}
} // namespace ov::bench
