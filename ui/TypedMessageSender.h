#pragma once

#include "ui/TypedMessageListener.h"
#include "ui/WeakListenerList.h"

namespace gfx
{
/** Sends messages of type T to the listeners added to it, in the order they were added. */
template <typename T>
class MessageSender
{
public:
    /** Adds a listener; one added twice receives each message twice. */
    void addListener (MessageListener<T>* listener) { listeners.add (listener); }

    /** Hands the message to every live listener. */
    void send (const T& message)
    {
        listeners.forEach ([&message] (MessageListener<T>& l) { l.handleMessage (message); });
    }

private:
    gui::WeakListenerList<MessageListener<T>> listeners;
};
} // namespace gfx
