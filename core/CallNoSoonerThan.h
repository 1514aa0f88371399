#pragma once

#include <functional>

namespace utils
{
/** Runs fn on the message thread once at least delayMs have passed. JUCE's one-shot timers can
    fire early: a new timer is shortened by the time since the timer thread last woke. */
void callNoSoonerThan (int delayMs, std::function<void()> fn);
} // namespace utils
