/*
 * Owns the process-wide registry and routes a message to the listener under its id. The free
 * functions fetch the registry on each call, so after shutdown they return false instead of
 * reaching a deleted object.
 */
#include "ui/MessageRegistry.h"

#include <atomic>

#include <juce_events/juce_events.h>

namespace gui
{
namespace
{
std::atomic<MessageRegistry*> instance { nullptr };
// Read and written under creationLock; it stops a late caller from creating the registry again.
bool deletedOnce = false;
juce::CriticalSection creationLock;
} // namespace

MessageRegistry* MessageRegistry::getInstance()
{
    if (auto* existing = instance.load())
        return existing;

    const juce::ScopedLock sl (creationLock);
    // Looked at again under the lock, since another thread may have created it after the first
    // check.
    if (instance.load() == nullptr && ! deletedOnce)
        instance = new MessageRegistry();
    return instance.load();
}

void MessageRegistry::deleteInstance()
{
    const juce::ScopedLock sl (creationLock);
    delete instance.exchange (nullptr);
    deletedOnce = true;
}

void MessageRegistry::addListener (int id, MessageListener* listener)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& entry = listeners[id];
    // A new id gets an empty reference, which reads as null just like one whose listener was
    // destroyed, so one test covers both.
    if (entry.get() == nullptr)
        entry = listener;
}

bool MessageRegistry::broadcast (const Message& message)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto found = listeners.find (message.id);
    if (found == listeners.end())
        return false;

    const auto listener = found->second; // holds the record while the handler runs
    auto* target = listener.get();
    if (target == nullptr)
        return false;

    // Handlers take the message by mutable reference; a copy would slice derived messages.
    target->handleMessage (const_cast<Message&> (message));
    return true;
}

bool broadcast (const Message& message)
{
    auto* registry = MessageRegistry::getInstance();
    return registry != nullptr && registry->broadcast (message);
}

bool broadcastId (int id)
{
    return broadcast (Message (id));
}
} // namespace gui
