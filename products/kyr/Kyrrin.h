#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/kyr/KyrGadget.h"
#include "products/kyr/PloguePluginCatalogMgr.h"
#include "products/kyr/TwoChoiceDialog.h"

namespace kyr
{
/** The plug-in scan-list manager: shows the host engine's AU and VST plug-ins and moves them
    between its scan lists and blacklists. Works on the engine's files alone, never while the
    host runs, and keeps the kit alive without the host. */
class Kyrrin final : public IdentifiedProduct<Kyrrin>
{
public:
    Kyrrin();
    /** Works on the given engine folder (tests). */
    explicit Kyrrin (juce::File engineFolder);
    ~Kyrrin() override;

    static constexpr ProductIdentity identity { "KYR", "Kyrrin", "Kyrrin", true };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    static juce::String hostPluginText();
    utils::EmbeddedData getLogoImage() const override;
    /** Lives without the host until its window is closed. */
    bool keepsKitAlive() const override { return true; }
    bool hasStartMenuShortcut() const override { return identity.hasStartMenuShortcut; }
    utils::EmbeddedData getShortcutIcon() const override { return shortcutIcon(); }
    /** A 512 by 512 PNG image. */
    static utils::EmbeddedData shortcutIcon();

    /** Opens the window from a fresh load, or brings the open one to the front with its pending changes. */
    void createAndShowGadget();
    /** Saves the window's settings, closes everything and asks to be removed. */
    void closeGadget();
    void openEngineFolder();

    void onApplyRequested();
    void applyPendingChanges();
    void onExitRequested();
    void showRequestCloseSibeliusDialog();
    void showConfirmExitDialog();

    KyrGadget* getGadget() const noexcept { return gadget.get(); }
    RequestCloseSibeliusDialog* getRequestCloseSibeliusDialog() const noexcept { return closeHostDialog.get(); }
    ConfirmExitDialog* getConfirmExitDialog() const noexcept { return confirmExitDialog.get(); }
    PloguePluginCatalogMgr& getCatalog() noexcept { return catalog; }
    juce::ValueTree getState() const { return state; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    template <typename Dialog>
    void showDialog (std::unique_ptr<Dialog>& slot, std::function<void()> confirmed);
    void reportOutcome (const juce::String& status, const juce::StringArray& details);

    std::unique_ptr<KyrGadget> gadget;
    std::unique_ptr<RequestCloseSibeliusDialog> closeHostDialog;
    std::unique_ptr<ConfirmExitDialog> confirmExitDialog;
    juce::ValueTree state { "KYR_STATE" };
    PloguePluginCatalogMgr catalog;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace kyr
