#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** One request to a routine of a product's host plug-in: the routine's name (from the subclass),
    its argument and the callback that receives its result on the message thread. The sender
    copies the argument and the callback, so the object may be changed and sent again at once. */
class WebSocketAction
{
public:
    virtual juce::String getMethodName() = 0;

    void setArgs (juce::var newArgs);
    /** The argument becomes a new object holding a copy of the given object's properties. */
    void setArgsFromObject (const juce::DynamicObject& object);
    void setCallback (std::function<void (juce::var)>&& newCallback);

    WebSocketAction& operator= (WebSocketAction&& other) noexcept;

    /** Empty when the product wants no reply. */
    std::function<void (juce::var)> callback;
    /** Void until set; a void argument reaches the host as null. */
    juce::var args;

protected:
    WebSocketAction() = default;
    WebSocketAction (const WebSocketAction&) = default;
    WebSocketAction& operator= (const WebSocketAction&) = default;
    // Actions are always destroyed through their own type.
    ~WebSocketAction() = default;
};
