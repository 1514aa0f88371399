#pragma once

#include "ui/MessageListener.h"
#include "ui/WeakListenerList.h"

namespace gui
{
/** Sends untyped messages to the listeners added to it, in the order they were added. */
class MessageSender
{
public:
    /** Adds a listener; one added twice receives each message twice. */
    void addListener (MessageListener* listener) { listeners.add (listener); }

    /** Hands the message to every live listener. */
    void send (Message& message)
    {
        listeners.forEach ([&message] (MessageListener& l) { l.handleMessage (message); });
    }

private:
    WeakListenerList<MessageListener> listeners;
};
} // namespace gui
