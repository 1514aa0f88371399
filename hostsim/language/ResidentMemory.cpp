#include "hostsim/language/ResidentMemory.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace hostsim
{
size_t residentBytes()
{
    // The second number of /proc/self/statm is the resident set in pages.
    std::FILE* statm = std::fopen ("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    unsigned long long total = 0, resident = 0;
    const bool read = std::fscanf (statm, "%llu %llu", &total, &resident) == 2;
    std::fclose (statm);
    return read ? static_cast<size_t> (resident) * static_cast<size_t> (::sysconf (_SC_PAGESIZE)) : 0;
}

size_t residentBytesHeld()
{
    ::malloc_trim (0);
    return residentBytes();
}
} // namespace hostsim
