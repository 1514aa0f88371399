#include "products/lmv/actions/PendingReply.h"

#include "core/CallNoSoonerThan.h"

namespace lmv
{
PendingReply::ReplyHandler PendingReply::start (ReplyHandler onReply, std::function<void()> onTimeout)
{
    const int serial = ++current;
    awaiting = true;
    const std::weak_ptr<PendingReply*> alive = self;
    // Each side ends the wait first, so whichever comes second finds it over.
    auto endIfCurrent = [alive, serial] {
        const auto owner = alive.lock();
        if (owner == nullptr || ! (*owner)->isCurrent (serial))
            return false;
        (*owner)->awaiting = false;
        return true;
    };
    utils::callNoSoonerThan (timeoutMs, [endIfCurrent, onTimeout] {
        if (endIfCurrent())
            onTimeout();
    });
    return [endIfCurrent, onReply = std::move (onReply)] (juce::var reply) {
        if (endIfCurrent())
            onReply (std::move (reply));
    };
}
} // namespace lmv
