#pragma once

#include "core/IProductActionSender.h"
#include "hostlink/Comm.h"
#include "hostlink/WebSocketAction.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace ov::test
{
/** Sends as the main product does, through the kit's host link to "OV_Lumivar", and remembers
    every request with the time it left. */
class LinkSender final : public IProductActionSender
{
public:
    struct Sent
    {
        juce::String method;
        juce::var args;
        bool limited = false;
        juce::uint32 atMs = 0;
    };

    explicit LinkSender (comm::Comm& linkToUse) : link (linkToUse) {}

    void sendAction (WebSocketAction& action, bool limited) override
    {
        sent.push_back ({ action.getMethodName(), action.args, limited, juce::Time::getMillisecondCounter() });
        link.invokePlugin ("OV_Lumivar", action.getMethodName(), action.args,
                           [callback = action.callback, replies = replies] (juce::var reply)
                           {
                               if (callback)
                                   callback (reply);
                               ++*replies;
                           },
                           limited);
    }
    void sendActionLimited (WebSocketAction& action) override { sendAction (action, true); }
    void connectRequest (std::function<void (juce::var)> callback) override { link.connectRequest (std::move (callback)); }
    void discardPendingReplies() override
    {
        ++discards;
        link.discardPendingReplies();
    }

    /** The requests of one host method, optionally only those whose "transportAction" is given. */
    std::vector<Sent> of (const juce::String& method, const juce::String& transportAction = {}) const
    {
        std::vector<Sent> found;
        for (const auto& s : sent)
            if (s.method == method && (transportAction.isEmpty() || s.args["transportAction"].toString() == transportAction))
                found.push_back (s);
        return found;
    }

    /** Replies that have reached the product (counted once its callback has run). */
    int replyCount() const { return *replies; }

    std::vector<Sent> sent;
    int discards = 0;

private:
    comm::Comm& link;
    std::shared_ptr<int> replies = std::make_shared<int> (0);
};
} // namespace ov::test
