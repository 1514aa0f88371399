#pragma once

#include "core/ProductInstallInfo.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

class Product;

using ProductFactory = std::function<std::unique_ptr<Product>()>;
using ProductDescriber = std::function<ProductInstallInfo()>;

/** Appends a factory, and what installing the product needs, to the process-wide registry under
    an upper-case product code. Entries are never removed; when a code is registered twice the
    first entry wins. */
void registerProduct (juce::String key, ProductFactory factory, ProductDescriber describe = {});

/** The factory of the first entry registered under key (case-sensitive), or an empty one. */
ProductFactory findProductFactory (const juce::String& key);
/** The install data of the first entry registered under key, or an empty function. */
ProductDescriber findProductDescriber (const juce::String& key);

/** Every registered code once, in the order of its first registration. */
std::vector<juce::String> getRegisteredProductCodes();

/** Install data from a product's identity; the menu text carries the program's version. */
ProductInstallInfo makeInstallInfo (const ProductIdentity& identity, juce::String pluginSource, utils::EmbeddedData shortcutIcon);

/** Registers a product class under its identity's code. The class's static hostPluginText() and
    shortcutIcon(), where it has them, give its plug-in text and shortcut icon. */
template <typename ProductClass>
void registerProductClass()
{
    registerProduct (ProductClass::identity.code, [] { return std::make_unique<ProductClass>(); }, []
    {
        juce::String source;
        utils::EmbeddedData icon;
        if constexpr (requires { ProductClass::hostPluginText(); })
            source = ProductClass::hostPluginText();
        if constexpr (requires { ProductClass::shortcutIcon(); })
            icon = ProductClass::shortcutIcon();
        return makeInstallInfo (ProductClass::identity, std::move (source), icon);
    });
}

/** Registers a product class once during static initialisation:
    static const StaticProductRegistration<cvn::Corvane> registration; */
template <typename ProductClass>
struct StaticProductRegistration
{
    StaticProductRegistration() { registerProductClass<ProductClass>(); }
};
