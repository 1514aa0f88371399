/*
 * Adds manual advances to the start position and, in real-time mode while running, the
 * steady-clock time since start().
 */
#include "hostsim/session/PlaybackClock.h"

namespace hostsim
{
void PlaybackClock::start (double fromMs)
{
    running = true;
    startMs = fromMs;
    advanced = 0;
    wallStart = Clock::now();
}

double PlaybackClock::nowMs() const
{
    double ms = startMs + advanced;
    if (wallClock && running)
        ms += std::chrono::duration<double, std::milli> (Clock::now() - wallStart).count();
    return ms;
}
} // namespace hostsim
