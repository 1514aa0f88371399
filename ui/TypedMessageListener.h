#pragma once

#include <juce_core/juce_core.h>

namespace gfx
{
/** Receives messages of type T from a gfx::MessageSender<T>. Senders hold it weakly: it may be
    destroyed without unregistering. Users derive a named class from it per message type. */
template <typename T>
class MessageListener
{
public:
    virtual ~MessageListener() = default;

    virtual void handleMessage (const T& message) = 0;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (MessageListener)
};
} // namespace gfx
