#include "products/hvr/Halvric.h"

#include "core/ProductRegistry.h"

namespace hvr
{
static const StaticProductRegistration<Halvric> registration;

Halvric::Halvric()
{
    loadTempState (state, "Halvric.xml");
}

void Halvric::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace hvr
