#include "products/brd/Brindle.h"

#include "core/ProductRegistry.h"

namespace brd
{
static const StaticProductRegistration<Brindle> registration { "BRD" };

Brindle::Brindle()
{
    loadTempState (state, "state.xml");
}

void Brindle::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace brd
