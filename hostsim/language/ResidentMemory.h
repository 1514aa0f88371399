#pragma once

#include <cstddef>

namespace hostsim
{
/** The bytes of this process held in memory now (its resident set); 0 when the system does not
    say. Its growth past the host's start is what the plug-ins hold, freed memory kept for reuse aside. */
size_t residentBytes();
/** residentBytes once the C library has handed back the free memory it keeps: what is really held. */
size_t residentBytesHeld();
} // namespace hostsim
