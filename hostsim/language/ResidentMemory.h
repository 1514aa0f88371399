#pragma once

#include <cstddef>

namespace hostsim
{
/** The bytes of this process held in memory now (its resident set); 0 when the system does not
    say. A plug-in call's growth in it is what the call holds, freed memory kept for reuse aside. */
size_t residentBytes();
} // namespace hostsim
