#pragma once

#include <chrono>

namespace hostsim
{
/** The transport's clock in score time (ms). Tests move it with advance(); in real-time mode
    (the hostsim program) it also runs with the wall clock while playing. */
class PlaybackClock
{
public:
    explicit PlaybackClock (bool realTime = false) : wallClock (realTime) {}

    void setRealTime (bool on) { wallClock = on; }
    void start (double fromMs);
    void stop() { running = false; }
    void advance (double ms) { advanced += ms; }
    bool isRunning() const { return running; }
    /** Where playback is now, in ms from the start of the score. */
    double nowMs() const;

private:
    using Clock = std::chrono::steady_clock;
    bool wallClock;
    bool running = false;
    double startMs = 0, advanced = 0;
    Clock::time_point wallStart;
};
} // namespace hostsim
