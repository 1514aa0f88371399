#include "products/vrnt/Varnet.h"

#include "core/ProductRegistry.h"

namespace vrnt
{
static const StaticProductRegistration<Varnet> registration;

Varnet::Varnet()
{
    loadTempState (state, "state.xml");
}

void Varnet::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace vrnt
