/*
 * Subscribing silently does nothing once the process-wide registry has been deleted at shutdown.
 */
#include "ui/MessageListener.h"

#include "ui/MessageRegistry.h"

namespace gui
{
void MessageListener::subscribe (MessageListener* listener, int id)
{
    if (auto* registry = MessageRegistry::getInstance())
        registry->addListener (id, listener);
}
} // namespace gui
