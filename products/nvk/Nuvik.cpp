#include "products/nvk/Nuvik.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"
#include "core/StateFiles.h"

#include <OvResources.h>

namespace nvk
{
static const StaticProductRegistration<Nuvik> registration;

Nuvik::Nuvik() : state (loadState (*this)), preferences (loadPreferencesFile (*this)) {}

State Nuvik::loadState (const Nuvik& product)
{
    juce::ValueTree loaded;
    product.loadTempState (loaded, "Nuvik.xml");
    return State::fromLoaded (loaded);
}

Preferences Nuvik::loadPreferencesFile (const Nuvik& product)
{
    juce::ValueTree loaded;
    product.loadPreferences (loaded, Preferences::fileName);
    return Preferences (loaded);
}

juce::String Nuvik::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Nuvik_plg_gz, OvResources::OV_Nuvik_plg_gzSize });
}

bool Nuvik::savePreferencesFile() const
{
    return utils::saveTreeToFile (preferences.getTree(), getOrCreatePreferencesFolder().getChildFile (Preferences::fileName), true);
}

void Nuvik::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace nvk
