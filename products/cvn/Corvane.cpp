#include "products/cvn/Corvane.h"

#include "core/ProductRegistry.h"

namespace cvn
{
static const StaticProductRegistration<Corvane> registration;

Corvane::Corvane()
{
    loadTempState (state, "state.xml");
}

void Corvane::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace cvn
