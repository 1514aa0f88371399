#pragma once

#include "ui/MessageListener.h"

#include <map>

namespace gui
{
/** Routes a message to the one listener registered for its id. Message thread only. */
class MessageRegistry
{
public:
    MessageRegistry() = default;

    /** The process-wide registry, created on first use; null once deleteInstance has run. */
    static MessageRegistry* getInstance();
    /** Deletes the process-wide registry at shutdown; it is not created again in this run. */
    static void deleteInstance();

    /** Registers the listener under the id unless a live listener holds the id already
        (the first subscriber keeps it). An entry whose listener was destroyed is taken over. */
    void addListener (int id, MessageListener* listener);

    /** Hands the message to the listener of its id; false when there is none or it was destroyed. */
    bool broadcast (const Message& message);

private:
    std::map<int, juce::WeakReference<MessageListener>> listeners;

    JUCE_DECLARE_NON_COPYABLE (MessageRegistry)
};

/** Broadcasts on the process-wide registry (false when it is gone). */
bool broadcast (const Message& message);
/** Broadcasts Message (id) on the process-wide registry. */
bool broadcastId (int id);
} // namespace gui
