#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class WebSocketAction;

/** The sending half of a product, handed to components that only send requests. */
class IProductActionSender
{
public:
    virtual ~IProductActionSender() = default;

    virtual void sendAction (WebSocketAction& action, bool limited) = 0;
    virtual void sendActionLimited (WebSocketAction& action) = 0;
    virtual void connectRequest (std::function<void (juce::var)> callback) = 0;
    /** Forgets the replies of limited and expired requests still on their way. */
    virtual void discardPendingReplies() = 0;
};
