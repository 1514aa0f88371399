#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace lmv
{
/** The one awaited reply of a persistent request: a reply either arrives before the deadline or the
    request ends with a failure. Starting again supersedes the earlier request, whose late reply and
    deadline then do nothing; nothing runs after the object is destroyed. Message thread. */
class PendingReply
{
public:
    using ReplyHandler = std::function<void (juce::var)>;

    explicit PendingReply (int timeoutMsToUse) : timeoutMs (timeoutMsToUse) {}

    /** The callback to set on the request; schedules onTimeout for the deadline. A reply that
        comes after the deadline, while no later request has started, runs onLateReply: the host
        did act on the request, so what the kit holds may be stale. */
    ReplyHandler start (ReplyHandler onReply, std::function<void()> onTimeout, std::function<void()> onLateReply = {});
    bool isAwaiting() const { return awaiting; }

private:
    bool isCurrent (int serial) const { return awaiting && current == serial; }
    bool isTimedOut (int serial) const { return timedOut == serial && current == serial; }

    const int timeoutMs;
    int current = 0, timedOut = 0;
    bool awaiting = false;
    std::shared_ptr<PendingReply*> self = std::make_shared<PendingReply*> (this);

    JUCE_DECLARE_NON_COPYABLE (PendingReply)
};
} // namespace lmv
