#pragma once

#include <juce_core/juce_core.h>

#include "core/IProductMessageHandler.h"
#include "core/KitShellKind.h"

#include <map>
#include <memory>

class Kit;
class Product;
namespace comm { class Comm; }

/** Creates products from the registry on first use, wires them to the kit core and the host
    link, keeps them until they ask to go, and hands them the host's triggers.
    Message thread only. */
class ProductMgr : public IProductMessageHandler
{
public:
    explicit ProductMgr (Kit* kit);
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

    /** True while at least one live product keeps the kit running without the host. */
    bool anyKeepsKitAlive() const;
    /** Destroys every product. */
    void clear();

private:
    void wire (Product& product, const juce::String& code);
    void removeIfStill (const juce::String& code, juce::uint64 generation);

    std::map<juce::String, std::unique_ptr<Product>> products;
    // Which creation under a code is live, so a late removal request never hits its successor.
    std::map<juce::String, juce::uint64> generations;
    juce::uint64 lastGeneration = 0;
    Kit* kit = nullptr;
    comm::Comm* comm = nullptr;
    KitShellKind shellKind = KitShellKind::desktopApp;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ProductMgr)
};
