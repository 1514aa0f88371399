#pragma once

namespace ov::test
{
/** How long a test waits for something that should happen. It only bounds a hang: a wait ends as
    soon as its condition holds, and a loaded two-core machine or a sanitizer build can take tens
    of seconds to start a stand-in or a kit. Every wait for an event uses it; a test never waits
    for a time the behaviour must meet. */
inline constexpr int hangLimitMs = 60000;
} // namespace ov::test
