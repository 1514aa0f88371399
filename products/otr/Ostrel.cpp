#include "products/otr/Ostrel.h"

#include "core/ProductRegistry.h"

namespace otr
{
static const StaticProductRegistration<Ostrel> registration;

Ostrel::Ostrel()
{
    loadTempState (state, "Ostrel.xml");
}

void Ostrel::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace otr
