#include "products/brd/Brindle.h"

#include "core/ProductRegistry.h"

namespace brd
{
static const StaticProductRegistration<Brindle> registration;

Brindle::Brindle()
    : lowestPitch (Pitch::fromString ("E1").getMidiNumber()), highestPitch (Pitch::fromString ("G3").getMidiNumber())
{
    loadTempState (state, "state.xml");
    generator.setRange (lowestPitch, highestPitch);
}

void Brindle::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace brd
