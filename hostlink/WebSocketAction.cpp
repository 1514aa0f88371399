/*
 * Stores the argument and the reply callback that a request carries until it is sent.
 */
#include "hostlink/WebSocketAction.h"

void WebSocketAction::setArgs (juce::var newArgs)
{
    args = std::move (newArgs);
}

void WebSocketAction::setArgsFromObject (const juce::DynamicObject& object)
{
    args = new juce::DynamicObject (object);
}

void WebSocketAction::setCallback (std::function<void (juce::var)>&& newCallback)
{
    callback = std::move (newCallback);
}

WebSocketAction& WebSocketAction::operator= (WebSocketAction&& other) noexcept
{
    callback = std::move (other.callback);
    // Swapped, not moved: the other action is left holding this one's old argument.
    std::swap (args, other.args);
    return *this;
}
