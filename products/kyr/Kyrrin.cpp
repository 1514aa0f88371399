#include "products/kyr/Kyrrin.h"

#include "core/ProductRegistry.h"

#include <OvResources.h>

namespace kyr
{
static const StaticProductRegistration<Kyrrin> registration { "KYR" };

Kyrrin::Kyrrin()
{
    loadTempState (state, "Kyrrin.xml");
}

utils::EmbeddedData Kyrrin::getShortcutIcon() const
{
    return { OvResources::kyrrinshortcut_png, OvResources::kyrrinshortcut_pngSize };
}

void Kyrrin::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace kyr
