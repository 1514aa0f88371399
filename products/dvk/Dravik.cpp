#include "products/dvk/Dravik.h"

#include "core/ProductRegistry.h"

namespace dvk
{
static const StaticProductRegistration<Dravik> registration;

Dravik::Dravik()
{
    loadTempState (state, "Dravik.xml");
}

void Dravik::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace dvk
