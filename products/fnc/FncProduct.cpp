#include "products/fnc/FncProduct.h"

#include "core/ProductRegistry.h"

namespace fnc
{
static const StaticProductRegistration<FncProduct> registration;

FncProduct::FncProduct()
{
    loadTempState (state, "state.xml");
    loadPreferences (library, "library.xml");
}

void FncProduct::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace fnc
