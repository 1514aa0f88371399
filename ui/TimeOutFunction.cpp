/*
 * Makes a repeating JUCE timer one-shot by stopping it after its first tick.
 */
#include "ui/TimeOutFunction.h"

namespace utils
{
void TimeOutFunction::timerCallback()
{
    if (callback)
        callback();
    stopTimer();
}
} // namespace utils
