#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace utils
{
/** A one-shot message-thread timer: each start calls the callback once, then stops. */
class TimeOutFunction : public juce::Timer
{
public:
    std::function<void()> callback;

    void timerCallback() override;
};
} // namespace utils
