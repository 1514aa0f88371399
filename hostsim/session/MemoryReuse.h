#pragma once

namespace hostsim
{
/** Lets each plug-in run reuse the memory that loading the score and the runs before it freed.
    A run on a large score builds and drops hundreds of megabytes of values; by default the C
    library hands freed memory back to the system, and the Connect server's thread allocates from
    an arena of its own, so every run touched fresh pages (each one a page fault), the server's
    first run most of all. The stand-in runs one plug-in call at a time, so one arena costs it
    nothing. Call first in main, before any thread starts. */
void keepFreedMemoryForReuse();
} // namespace hostsim
