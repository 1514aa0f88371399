#include "core/ProductRegistry.h"

#include "core/Product.h"

#include <algorithm>
#include <vector>

namespace
{
struct Entry
{
    juce::String key;
    ProductFactory factory;
};

// Built on first use, so registrations made during static initialisation find it ready.
std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

void registerProduct (juce::String key, ProductFactory factory)
{
    if (key.isNotEmpty() && factory)
        registry().push_back ({ std::move (key), std::move (factory) });
}

ProductFactory findProductFactory (const juce::String& key)
{
    for (const auto& entry : registry())
        if (entry.key == key)
            return entry.factory;
    return {};
}

std::vector<juce::String> getRegisteredProductCodes()
{
    std::vector<juce::String> codes;
    for (const auto& entry : registry())
        if (std::find (codes.begin(), codes.end(), entry.key) == codes.end())
            codes.push_back (entry.key);
    return codes;
}
