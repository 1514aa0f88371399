#include "products/nvk/Nuvik.h"

#include "core/ProductRegistry.h"

namespace nvk
{
static const StaticProductRegistration<Nuvik> registration;

Nuvik::Nuvik()
{
    if (! loadTempState (state, "Nuvik.xml") || ! state.hasType ("NVK_STATE"))
        state = juce::ValueTree ("NVK_STATE");
    if (! loadPreferences (preferences, "nvk-preferences.xml") || ! preferences.hasType ("NVK_PREFERENCES"))
        preferences = juce::ValueTree ("NVK_PREFERENCES");
}

void Nuvik::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace nvk
