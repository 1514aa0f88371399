#include "hostsim/session/MemoryReuse.h"

#include <malloc.h>

namespace hostsim
{
void keepFreedMemoryForReuse()
{
    mallopt (M_ARENA_MAX, 1);
    // Setting these also stops the C library from adapting them as blocks are freed.
    mallopt (M_MMAP_THRESHOLD, 32 * 1024 * 1024); // the largest it takes: big texts come from the heap too
    mallopt (M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}
} // namespace hostsim
