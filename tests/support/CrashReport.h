#pragma once

namespace ov::test
{
/** On a fatal signal (a segmentation fault, an abort, a stack run out), prints the signal, the
    test that was running and a back-trace, then ends the process by that signal as it would have
    ended: without it nothing follows the test's "[ RUN ]" line. Left to a sanitizer's own report
    in sanitized builds. */
void installCrashReport();

/** The test a crash names from now on; null between tests. */
void setCrashedTest (const char* name);
} // namespace ov::test
