#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

class Product;

using ProductFactory = std::function<std::unique_ptr<Product>()>;

/** Appends a factory to the process-wide registry under an upper-case product code.
    Entries are never removed; when a code is registered twice the first entry wins. */
void registerProduct (juce::String key, ProductFactory factory);

/** The factory of the first entry registered under key (case-sensitive), or an empty one. */
ProductFactory findProductFactory (const juce::String& key);

/** Every registered code once, in the order of its first registration. */
std::vector<juce::String> getRegisteredProductCodes();

/** Registers a product class once during static initialisation:
    static const StaticProductRegistration<cvn::Corvane> registration { "CVN" }; */
template <typename ProductClass>
struct StaticProductRegistration
{
    explicit StaticProductRegistration (const char* key)
    {
        registerProduct (key, [] { return std::make_unique<ProductClass>(); });
    }
};
