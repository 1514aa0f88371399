#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class WebSocketAction;

/** What products send their host requests through: the kit core. */
class IActionSender
{
public:
    virtual ~IActionSender() = default;

    /** Calls the action's method of the host plug-in "OV_" + productName. The action is copied,
        so the caller may change and resend it at once. limited requests may be dropped by the
        host link when too many are waiting or they take too long. */
    virtual void send (const juce::String& productName, WebSocketAction& action, bool limited) = 0;
    virtual void sendLimited (const juce::String& productName, WebSocketAction& action) = 0;
    /** Asks the companion plug-in whether the host link works; the callback gets its answer. */
    virtual void connectRequest (std::function<void (juce::var)> callback) = 0;
};
