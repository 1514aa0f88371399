#include "products/lmv/actions/PendingReply.h"

namespace lmv
{
PendingReply::ReplyHandler PendingReply::start (ReplyHandler onReply, std::function<void()> onTimeout)
{
    const int serial = ++current;
    awaiting = true;
    timeoutHandler = std::move (onTimeout);
    dueMs = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);
    startTimer (juce::jmax (1, timeoutMs));
    return [alive = std::weak_ptr<PendingReply*> (self), serial, onReply = std::move (onReply)] (juce::var reply) {
        const auto owner = alive.lock();
        if (owner == nullptr || ! (*owner)->isCurrent (serial))
            return;
        (*owner)->finish();
        onReply (std::move (reply));
    };
}

void PendingReply::finish()
{
    awaiting = false;
    stopTimer();
    timeoutHandler = nullptr;
}

void PendingReply::timerCallback()
{
    // JUCE's timers can fire early; the deadline is never shortened.
    const auto remaining = (juce::int32) (dueMs - juce::Time::getMillisecondCounter());
    if (remaining > 0)
    {
        startTimer (remaining);
        return;
    }
    // The handler may destroy this object, so nothing of it is touched afterwards.
    auto handler = std::move (timeoutHandler);
    finish();
    if (handler)
        handler();
}
} // namespace lmv
