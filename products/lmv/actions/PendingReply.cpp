/*
 * Lets a reply and a deadline compete for one request. Each start takes a new serial, and the
 * first callback to find its serial current clears awaiting, which shuts the other out.
 */
#include "products/lmv/actions/PendingReply.h"

#include "core/CallNoSoonerThan.h"

namespace lmv
{
PendingReply::ReplyHandler PendingReply::start (ReplyHandler onReply, std::function<void()> onTimeout, std::function<void()> onLateReply)
{
    const int serial = ++current;
    awaiting = true;
    // Both callbacks can outlive this object; once it is destroyed the lock yields null and they
    // do nothing.
    const std::weak_ptr<PendingReply*> alive = self;
    // Each side ends the wait first, so whichever comes second finds it over.
    auto endIfCurrent = [alive, serial] {
        const auto owner = alive.lock();
        if (owner == nullptr || ! (*owner)->isCurrent (serial))
            return false;
        (*owner)->awaiting = false;
        return true;
    };
    utils::callNoSoonerThan (timeoutMs, [alive, serial, endIfCurrent, onTimeout] {
        if (! endIfCurrent())
            return;
        (*alive.lock())->timedOut = serial;
        // Comes last, with timedOut already recorded, so the handler may start the next request.
        onTimeout();
    });
    return [alive, serial, endIfCurrent, onReply = std::move (onReply), onLateReply = std::move (onLateReply)] (juce::var reply) {
        if (endIfCurrent())
            onReply (std::move (reply));
        else if (const auto owner = alive.lock(); owner != nullptr && (*owner)->isTimedOut (serial))
        {
            (*owner)->timedOut = 0; // once
            if (onLateReply)
                onLateReply();
        }
    };
}
} // namespace lmv
