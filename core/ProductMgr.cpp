#include "core/ProductMgr.h"

#include <juce_events/juce_events.h>

#include "core/Kit.h"
#include "core/Product.h"
#include "core/ProductRegistry.h"

ProductMgr::ProductMgr (Kit* owner) : kit (owner) {}

ProductMgr::~ProductMgr()
{
    clear();
}

Product* ProductMgr::getOrCreateProduct (const juce::String& code)
{
    if (auto* live = findProduct (code))
        return live;

    const auto factory = findProductFactory (code);
    if (! factory)
        return nullptr;

    std::unique_ptr<Product> product;
    try
    {
        product = factory();
    }
    catch (const std::exception& e)
    {
        juce::Logger::writeToLog ("Product " + code + " could not be created: " + e.what());
    }
    if (product == nullptr)
        return nullptr;

    wire (*product, code);
    return (products[code] = std::move (product)).get();
}

Product* ProductMgr::findProduct (const juce::String& code) const
{
    const auto found = products.find (code);
    return found != products.end() ? found->second.get() : nullptr;
}

void ProductMgr::processHostMessageStr (juce::String code, juce::String message, juce::String payload)
{
    if (auto* product = getOrCreateProduct (code))
        deliverHostMessage (product, message, payload);
}

void ProductMgr::deliverHostMessage (Product* product, const juce::String& message, const juce::String& payload)
{
    if (product != nullptr && message == "USER_TRIGGER")
        product->openInterface (payload);
}

bool ProductMgr::anyKeepsKitAlive() const
{
    for (const auto& [code, product] : products)
        if (product->keepsKitAlive())
            return true;
    return false;
}

void ProductMgr::clear()
{
    // Products destroyed here may still reach the manager; they find it already empty.
    auto leaving = std::move (products);
    products.clear();
    leaving.clear();
}

void ProductMgr::wire (Product& product, const juce::String& code)
{
    product.kit = kit;
    product.comm = comm;
    product.shellKind = shellKind;

    const auto generation = generations[code] = ++lastGeneration;
    juce::WeakReference<ProductMgr> self (this);
    product.removeRequest = [self, code, generation]
    {
        juce::MessageManager::callAsync ([self, code, generation]
        {
            if (auto* mgr = self.get())
                mgr->removeIfStill (code, generation);
        });
    };
}

void ProductMgr::removeIfStill (const juce::String& code, juce::uint64 generation)
{
    const auto found = products.find (code);
    if (found == products.end() || generations[code] != generation)
        return;
    auto leaving = std::move (found->second);
    products.erase (found);
}
