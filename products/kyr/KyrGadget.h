#pragma once

#include "products/kyr/PloguePluginCatalogMgr.h"
#include "products/kyr/PluginListWidget.h"
#include "products/kyr/State.h"
#include "ui/Gadget2.h"

namespace kyr
{
/** The scan-list window: the available and the blacklisted plug-ins side by side, a search box,
    select-all boxes, arrow buttons that record pending moves, and the Apply, Exit and folder
    buttons whose work the product does. */
class KyrGadget : public Gadget2, private juce::TextEditor::Listener
{
public:
    KyrGadget (State state, PloguePluginCatalogMgr& catalog);
    ~KyrGadget() override;

    std::function<void()> onApply, onOpenFolder, onExit;

    /** Empties both pending sets and refills the lists. */
    void refresh();
    void setCatalog (PloguePluginCatalogMgr& catalog);
    void refreshLists();
    /** Forgets the pending changes that were carried out and refills the lists from the catalog. */
    void settlePending (bool restoresDone, bool blacklistsDone);

    bool hasPendingChanges() const { return ! pendingBlacklist.empty() || ! pendingRestore.empty(); }
    juce::StringArray getPendingBlacklist() const;
    juce::StringArray getPendingRestore() const;

    void moveToBlacklist();
    void moveToAvailable();
    void bindSelectAll (ui::CheckBox& box, PluginListWidget& list);

    void showStatus (const juce::String& text);
    /** Says that Apply found nothing to do; the saying goes with the next pending change. */
    void showNothingPending();
    const juce::String& getStatus() const noexcept { return status; }

    juce::TextEditor& getSearchBox() noexcept { return searchBox; }
    PluginListWidget& getAvailableList() noexcept { return availableList; }
    PluginListWidget& getBlacklistedList() noexcept { return blacklistedList; }
    ui::CheckBox& getAvailableSelectAll() noexcept { return availableSelectAll; }
    GadgetButton& getFolderButton() noexcept { return folderButton; }
    GadgetButton& getExitButton() noexcept { return exitButton; }
    GadgetButton& getApplyButton() noexcept { return applyButton; }
    GadgetButton& getToBlacklistButton() noexcept { return toBlacklistButton; }

    void layoutContent() override;
    void paintOverlay (juce::Graphics& g) override;

private:
    void textEditorTextChanged (juce::TextEditor&) override;
    /** Moves the selected rows of one list to the other: a plug-in moved back to where the
        engine's files have it leaves both pending sets. */
    void moveSelected (PluginListWidget& from, bool toBlacklist);
    bool isStoredAsBlacklisted (const juce::String& id) const;

    State state;
    PloguePluginCatalogMgr* catalog = nullptr;
    juce::Rectangle<float> searchLabelArea;
    juce::TextEditor searchBox;
    GadgetButton folderButton, exitButton, applyButton;
    juce::Rectangle<float> availableHeaderArea, blacklistedHeaderArea;
    ui::CheckBox availableSelectAll, blacklistedSelectAll;
    PluginListWidget availableList, blacklistedList;
    GadgetButton toBlacklistButton, toAvailableButton;
    std::set<juce::String> pendingBlacklist, pendingRestore;
    std::unique_ptr<juce::Drawable> titleArt;
    juce::String status;
    bool statusSaysNothingPending = false;
};
} // namespace kyr
