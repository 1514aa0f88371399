#pragma once

#include <juce_core/juce_core.h>

#include "core/IProductMessageHandler.h"
#include "core/KitShellKind.h"
#include "core/ProductInstallInfo.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class IActionSender;
class Product;
namespace comm { class Comm; }

/** Creates products from the registry on first use, wires them to the kit core and the host
    link, keeps them until they ask to go, and hands them the host's triggers.
    Message thread only. */
class ProductMgr final : public IProductMessageHandler
{
public:
    /** Products send their requests through sender (the kit core). */
    explicit ProductMgr (IActionSender* sender);
    ~ProductMgr();

    ProductMgr (const ProductMgr&) = delete;
    ProductMgr& operator= (const ProductMgr&) = delete;

    void setComm (comm::Comm* hostLink) noexcept { comm = hostLink; }
    void setShellKind (KitShellKind kind) noexcept { shellKind = kind; }

    /** The live product under code, created from the registry when there is none yet;
        null when no registry entry has the code or the product could not be built. */
    Product* getOrCreateProduct (const juce::String& code);
    /** The live product under code, or null; never creates one. */
    Product* findProduct (const juce::String& code) const;

    /** A host message for a product: creates the product when needed, then delivers. */
    void processHostMessageStr (juce::String code, juce::String message, juce::String payload) override;
    /** "USER_TRIGGER" opens the product with the payload; other messages are ignored. */
    void deliverHostMessage (Product* product, const juce::String& message, const juce::String& payload);

    /** Writes "KLE.plg" for this executable; false when it could not be written. */
    bool installCompanionPlugin();
    /** Writes each product's host plug-in and removes its older file. False when a code is not
        registered or a plug-in could not be written; the other codes are installed all the same. */
    bool installHostPlugins (std::vector<juce::String> codes);
    bool installHostPlugin (juce::String code);
    /** Start-menu shortcuts of the products that have one; true without doing anything unless the
        kit runs as the desktop application. Unregistered codes are skipped. */
    bool createShortcuts (std::vector<juce::String> codes);
    /** The companion, then the plug-ins and shortcuts of every registered product. Installing
        creates no product that outlives it. */
    bool installHostSide();

    /** True while at least one live product keeps the kit running without the host. */
    bool anyKeepsKitAlive() const;
    /** Destroys every product. */
    void clear();

private:
    /** What installing needs of the product under code, as registered beside its factory;
        empty for an unregistered code. */
    std::optional<ProductInstallInfo> describeProduct (const juce::String& code);
    void wire (Product& product, const juce::String& code);
    void removeIfStill (const juce::String& code, juce::uint64 generation);

    std::map<juce::String, std::unique_ptr<Product>> products;
    // Which creation under a code is live, so a late removal request never hits its successor.
    std::map<juce::String, juce::uint64> generations;
    juce::uint64 lastGeneration = 0;
    IActionSender* sender = nullptr;
    comm::Comm* comm = nullptr;
    KitShellKind shellKind = KitShellKind::desktopApp;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ProductMgr)
};
