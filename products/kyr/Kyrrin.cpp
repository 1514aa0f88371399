#include "products/kyr/Kyrrin.h"

#include "core/ProductRegistry.h"

namespace kyr
{
static const StaticProductRegistration<Kyrrin> registration { "KYR" };

Kyrrin::Kyrrin()
{
    loadTempState (state, "Kyrrin.xml");
}

void Kyrrin::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace kyr
