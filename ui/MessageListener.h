#pragma once

#include "ui/Message.h"

namespace gui
{
/** Receives untyped bus messages. Senders and the registry hold it weakly: it may be destroyed
    without unregistering. */
class MessageListener
{
public:
    virtual ~MessageListener() = default;

    virtual void handleMessage (Message& message) = 0;

    /** Registers the listener for a message id in the process-wide registry. */
    static void subscribe (MessageListener* listener, int id);

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (MessageListener)
};
} // namespace gui
