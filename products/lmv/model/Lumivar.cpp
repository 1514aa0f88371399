#include "products/lmv/model/Lumivar.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"

#include <OvResources.h>

namespace lmv
{
static const StaticProductRegistration<Lumivar> registration { "LMV" };

Lumivar::Lumivar()
{
    loadTempState (state, "lmv-state.xml");
    loadPreferences (preferences, "lmv-preferences.xml");
}

juce::String Lumivar::getHostPluginSource() const
{
    return utils::decompressGzipText ({ OvResources::OV_Lumivar_plg_gz, OvResources::OV_Lumivar_plg_gzSize });
}

void Lumivar::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace lmv
