/*
 * Keeps the process-wide list of product factories and describers, which registration appends to
 * and lookups search from the front. A later duplicate of a code stays stored but is not reached
 * by a lookup. Lookups hand out copies of the functions, so callers hold nothing that points into
 * the growing vector.
 */
#include "core/ProductRegistry.h"

#include "core/AppInfo.h"
#include "core/Product.h"

#include <algorithm>
#include <vector>

namespace
{
struct Entry
{
    juce::String key;
    ProductFactory factory;
    ProductDescriber describe;
};

// Built on first use, so registrations made during static initialisation find it ready.
std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

void registerProduct (juce::String key, ProductFactory factory, ProductDescriber describe)
{
    // The describer may be empty, but an entry without a key or factory is not stored.
    if (key.isNotEmpty() && factory)
        registry().push_back ({ std::move (key), std::move (factory), std::move (describe) });
}

// The pointer aims into the vector and is valid only until the next registration, so callers copy
// from it at once.
static const Entry* findEntry (const juce::String& key)
{
    for (const auto& entry : registry())
        if (entry.key == key)
            return &entry;
    return nullptr;
}

ProductFactory findProductFactory (const juce::String& key)
{
    const auto* entry = findEntry (key);
    return entry != nullptr ? entry->factory : ProductFactory();
}

ProductDescriber findProductDescriber (const juce::String& key)
{
    const auto* entry = findEntry (key);
    return entry != nullptr ? entry->describe : ProductDescriber();
}

ProductInstallInfo makeInstallInfo (const ProductIdentity& identity, juce::String pluginSource, utils::EmbeddedData shortcutIcon)
{
    return { identity.code, identity.name, juce::String (identity.displayName) + " " + appinfo::getDisplayVersion(),
             std::move (pluginSource), identity.hasStartMenuShortcut, shortcutIcon };
}

std::vector<juce::String> getRegisteredProductCodes()
{
    std::vector<juce::String> codes;
    for (const auto& entry : registry())
        if (std::find (codes.begin(), codes.end(), entry.key) == codes.end())
            codes.push_back (entry.key);
    return codes;
}
