#pragma once

#include <functional>

namespace ov::test
{
/** The number of operator new calls the function makes on this thread. The test binary that
    links AllocationCounter.cpp replaces the global allocation functions to count them. */
long countAllocations (const std::function<void()>& fn);
} // namespace ov::test
