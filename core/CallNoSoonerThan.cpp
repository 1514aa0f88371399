#include "core/CallNoSoonerThan.h"

#include <juce_events/juce_events.h>

namespace utils
{
namespace
{
void callAt (juce::uint32 dueMs, std::function<void()> fn)
{
    // Differences of the wrapping counter stay right across a wrap.
    const auto remaining = (juce::int32) (dueMs - juce::Time::getMillisecondCounter());
    if (remaining <= 0)
    {
        fn();
        return;
    }
    juce::Timer::callAfterDelay (remaining, [dueMs, fn = std::move (fn)]() mutable { callAt (dueMs, std::move (fn)); });
}
} // namespace

void callNoSoonerThan (int delayMs, std::function<void()> fn)
{
    const auto dueMs = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, delayMs);
    juce::Timer::callAfterDelay (juce::jmax (0, delayMs), [dueMs, fn = std::move (fn)]() mutable { callAt (dueMs, std::move (fn)); });
}
} // namespace utils
