#pragma once

#include "core/IProductActionSender.h"
#include "hostlink/WebSocketAction.h"

#include <vector>

namespace ivt::test
{
/** Stands in for the product's link to the host: keeps every request sent, with the callback it
    carried, so a test answers them in any order. */
class RecordingSender final : public IProductActionSender
{
public:
    struct Request
    {
        juce::String method;
        juce::var args;
        std::function<void (juce::var)> callback;

        juce::String argsJson() const { return juce::JSON::toString (args, true); }
        void reply (const juce::var& value) const
        {
            if (callback)
                callback (value);
        }
    };

    void sendAction (WebSocketAction& action, bool) override
    {
        requests.push_back ({ action.getMethodName(), action.args, action.callback });
    }
    void sendActionLimited (WebSocketAction& action) override { sendAction (action, true); }
    void connectRequest (std::function<void (juce::var)>) override {}
    void discardPendingReplies() override {}

    std::vector<Request> requests;
};
} // namespace ivt::test
