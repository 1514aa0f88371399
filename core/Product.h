#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "core/IProduct.h"
#include "core/KitShellKind.h"
#include "core/StateFiles.h"

#include <functional>

class Gadget;
class Gadget2;
class IActionSender;
class StandardWindow;
namespace comm { class Comm; }
namespace juce { class Component; }

/** Base class of every product: its link to the kit core, its description, its state and
    preference files, and the one entry point through which the kit opens it.
    A product's constructor cannot send: the product manager wires the kit core, the host link
    and the shell kind only after construction. Message thread only. */
class Product : public IProduct
{
public:
    Product() = default;
    ~Product() override = default;

    Product (const Product&) = delete;
    Product& operator= (const Product&) = delete;

    // Sending: without a kit core nothing is sent and callbacks never run; a reply reaches the
    // callback only while this product lives.
    void sendAction (WebSocketAction& action, bool limited) override;
    void sendActionLimited (WebSocketAction& action) override;
    void connectRequest (std::function<void (juce::var)> callback) override;
    void discardPendingReplies() override;

    juce::File getPreferencesFolder() const override;
    juce::File getOrCreatePreferencesFolder() const override;
    utils::EmbeddedData getLogoImage() const override;
    bool keepsKitAlive() const override { return false; }
    bool hasStartMenuShortcut() const override { return false; }
    utils::EmbeddedData getShortcutIcon() const override { return {}; }

    /** Opens the product with a host trigger's payload (empty from the command line).
        The first call opens with firstOpen true, and so does every call after openings that
        failed (threw); a call made while a first opening still runs is dropped; calls after a
        successful opening open with firstOpen false. */
    void openInterface (juce::String payload);
    bool hasBeenOpened() const noexcept { return openedOnce; }

    comm::Comm* getComm() const noexcept { return comm; }
    KitShellKind getShellKind() const noexcept { return shellKind; }

    /** <kit temp folder>/<product name>; not created. */
    juce::File getTempFolder() const;
    /** <kit folder>/OV_<product name>.plg */
    juce::File getPluginFile() const;

    /** Writes the tree as XML to the temp folder, replacing the file whole and marking it as this
        product's; the user is told when the write fails. An invalid tree writes nothing, so a saved
        state is never emptied. ownerOnly keeps other users from reading the file. */
    bool saveTempState (const juce::ValueTree& tree, const juce::String& fileName, bool ownerOnly = false) const;
    /** Re-points tree at the tree read from the temp folder's file when it is of tree's type and
        this product's: marked as such, or, written before files were marked, holding only what
        unmarked admits. A missing file leaves tree unchanged, and so does one that cannot be read
        or is another product's, which is set aside under another name with the user told where
        (utils::loadStateFile). */
    bool loadTempState (juce::ValueTree& tree, const juce::String& fileName, const utils::TreeNames& unmarked = {}) const;
    bool savePreferences (const juce::ValueTree& tree, const juce::String& fileName, bool ownerOnly = false) const;
    bool loadPreferences (juce::ValueTree& tree, const juce::String& fileName, const utils::TreeNames& unmarked = {}) const;

    /** Puts a window on the desktop, frameless and always on top, where its state tree says
        ("maximized", or "x" and "y"); centred on the main display when the tree has no place.
        A null window does nothing. */
    void showGadget (Gadget2* gadget, juce::ValueTree state);
    /** The older frame: placed at the tree's "x" and "y" with its own size, else centred; then
        shown as showGadget does. A null window does nothing. */
    void showFixedGadget (Gadget* gadget, juce::ValueTree state);
    /** As showGadget, and the window then records its later moves in the state tree. */
    void showStandardWindow (StandardWindow* window, juce::ValueTree state);

    /** An information box titled with this product's name, over the parent when one is given;
        returns once the user has closed it. */
    void tellUser (const juce::String& text, juce::Component* parent = nullptr) const;

protected:
    /** Asks the product manager to destroy this product later, after the current call returns. */
    void requestRemoval();

private:
    friend class ProductMgr;

    std::function<void (juce::var)> whileAlive (std::function<void (juce::var)> callback);

    std::function<void()> removeRequest;
    IActionSender* kit = nullptr;
    comm::Comm* comm = nullptr;
    bool openedOnce = false;
    bool opening = false;
    KitShellKind shellKind = KitShellKind::desktopApp;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Product)
};
