#pragma once

#include "core/IProductActionSender.h"
#include "hostlink/WebSocketAction.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace ov::test
{
/** Stands in for a product's link to the host: keeps every request with the callback it carried,
    so a test answers them when, how and in what order it likes. */
struct RecordingSender final : IProductActionSender
{
    struct Sent
    {
        juce::String method;
        juce::var args;
        bool limited = false;
        std::function<void (juce::var)> callback;

        juce::String json() const { return juce::JSON::toString (args, true); }
        juce::String dataStr() const { return args["dataStr"].toString(); }
        void reply (const juce::var& value) const
        {
            if (callback)
                callback (value);
        }
    };

    void sendAction (WebSocketAction& action, bool limited) override
    {
        sent.push_back ({ action.getMethodName(), action.args, limited, action.callback });
    }
    void sendActionLimited (WebSocketAction& action) override { sendAction (action, true); }
    void connectRequest (std::function<void (juce::var)>) override {}
    void discardPendingReplies() override {}

    std::vector<Sent> of (const juce::String& method) const
    {
        std::vector<Sent> found;
        for (const auto& s : sent)
            if (s.method == method)
                found.push_back (s);
        return found;
    }
    /** Answers the last request with a JSON text. */
    void answerLast (const juce::String& replyJson) const { sent.back().reply (juce::var (replyJson)); }

    std::vector<Sent> sent;
};
} // namespace ov::test
