#include "products/tml/Tamsel.h"

#include "core/ProductRegistry.h"

namespace tml
{
static const StaticProductRegistration<Tamsel> registration;

Tamsel::Tamsel()
{
    loadTempState (state, "Tamsel.xml");
    loadPreferences (preferences, "preferences.xml");
}

void Tamsel::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace tml
