/*
 * Creates products on demand by code, owns them in one map and passes host triggers on to them. A
 * trigger goes through getOrCreateProduct, which takes the factory from the registry, wires the
 * new product and then stores it; deliverHostMessage opens it. Wiring copies the sender, host link
 * and shell kind, so setComm and setShellKind affect only products created afterwards. Removal is
 * deferred to the message loop and acts only while the requesting creation is still the live one.
 * Installing works from registry descriptions and leaves the map untouched.
 */
#include "core/ProductMgr.h"

#include <juce_events/juce_events.h>

#include "core/HostPluginFiles.h"
#include "core/Product.h"
#include "core/ProductRegistry.h"
#include "core/StartMenuShortcuts.h"

ProductMgr::ProductMgr (IActionSender* actionSender) : sender (actionSender) {}

ProductMgr::~ProductMgr()
{
    // Runs while the maps are still intact, so a product that calls back during its destruction
    // meets a whole manager.
    clear();
}

Product* ProductMgr::getOrCreateProduct (const juce::String& code)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (auto* live = findProduct (code))
        return live;

    const auto factory = findProductFactory (code);
    if (! factory)
        return nullptr;

    std::unique_ptr<Product> product;
    // A std::exception from the factory is logged and then handled like a null result: nothing is
    // stored, so the next call for this code tries again.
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
    JUCE_ASSERT_MESSAGE_THREAD
    if (product != nullptr && message == "USER_TRIGGER")
        product->openInterface (payload);
}

bool ProductMgr::installCompanionPlugin()
{
    return utils::installCompanionPlugin();
}

bool ProductMgr::installHostPlugins (std::vector<juce::String> codes)
{
    bool result = true;
    // The call stands left of &&, so an earlier failure cannot short-circuit it: if the first of
    // three codes fails, the other two are still attempted and the result is false.
    for (const auto& code : codes)
        result = installHostPlugin (code) && result;
    return result;
}

bool ProductMgr::installHostPlugin (juce::String code)
{
    const auto product = describeProduct (code);
    if (! product.has_value())
        return false;
    if (utils::installProductPlugin (*product))
        return true;
    juce::Logger::writeToLog ("The host plug-in of " + code + " could not be written to "
                              + utils::getProductPluginFile (product->name).getFullPathName());
    return false;
}

bool ProductMgr::createShortcuts (std::vector<juce::String> codes)
{
    if (shellKind != KitShellKind::desktopApp)
        return true;

    bool result = true;
    for (const auto& code : codes)
        if (const auto product = describeProduct (code); product.has_value() && product->hasStartMenuShortcut)
            result = utils::createProductShortcut (product->code, product->name, product->shortcutIcon) && result;
    return result;
}

bool ProductMgr::installHostSide()
{
    // Each step runs into its own variable before the results are combined; chained directly with
    // &&, a failed companion would keep the plug-ins and shortcuts from being written.
    const auto codes = getRegisteredProductCodes();
    const bool companion = installCompanionPlugin();
    const bool plugins = installHostPlugins (codes);
    const bool shortcuts = createShortcuts (codes);
    return companion && plugins && shortcuts;
}

std::optional<ProductInstallInfo> ProductMgr::describeProduct (const juce::String& code)
{
    // Read from the registry, so describing constructs no product and creates none of its folders.
    const auto describe = findProductDescriber (code);
    // Also empty for a product registered without a describer: it can be opened, but
    // installHostPlugin returns false for it and createShortcuts passes over it.
    if (! describe)
        return std::nullopt;
    try
    {
        return describe();
    }
    catch (const std::exception& e)
    {
        juce::Logger::writeToLog ("Product " + code + " could not be described: " + e.what());
    }
    return std::nullopt;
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
    JUCE_ASSERT_MESSAGE_THREAD
    // Products destroyed here may still reach the manager; they find it already empty.
    auto leaving = std::move (products);
    // A moved-from map is guaranteed to be valid but not empty, so it is emptied explicitly before
    // the products are destroyed.
    products.clear();
    leaving.clear();
}

void ProductMgr::wire (Product& product, const juce::String& code)
{
    product.kit = sender;
    product.comm = comm;
    product.shellKind = shellKind;

    // Numbers rise across all codes and are not reset by clear(). If KYR is created as 1, cleared
    // and created again as 2, a late request from the first still carries 1 and is ignored.
    const auto generation = generations[code] = ++lastGeneration;
    juce::WeakReference<ProductMgr> self (this);
    product.removeRequest = [self, code, generation]
    {
        // Posted rather than run at once, because the request comes from inside the product, which
        // must not be destroyed under its own running call. The weak reference covers a manager
        // that is gone by then.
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
    // Ownership leaves the map first, so the product is destroyed at the end of this function,
    // after the erase; a destructor that calls back no longer finds it there.
    auto leaving = std::move (found->second);
    products.erase (found);
}
