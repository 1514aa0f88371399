#pragma once

#include <functional>

namespace ov::test
{
/** The number of heap allocations the function makes on this thread: operator new, malloc, calloc,
    realloc and the aligned forms. The test binary that links AllocationCounter.cpp replaces the
    allocation functions to count them. */
long countAllocations (const std::function<void()>& fn);
} // namespace ov::test
