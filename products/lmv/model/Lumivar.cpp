#include "products/lmv/model/Lumivar.h"

#include "core/ProductRegistry.h"

namespace lmv
{
static const StaticProductRegistration<Lumivar> registration { "LMV" };

Lumivar::Lumivar()
{
    loadTempState (state, "lmv-state.xml");
    loadPreferences (preferences, "lmv-preferences.xml");
}

void Lumivar::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace lmv
