#pragma once

#include "products/dvk/ChipContainerWidget.h"
#include "products/dvk/ClipLibraryDrawer.h"
#include "products/dvk/ImportFileWatcher.h"
#include "products/dvk/OptionsDrawer.h"
#include "ui/Gadget2.h"
#include "ui/GadgetLed.h"
#include "ui/GadgetMainButton.h"

namespace dvk
{
/** The MIDI transfer panel: Export / Import switch, the main button (fetch or paste), "Full
    Score", the chip in the head with its light, the options drawer on the right and the clip
    library on the left. It watches a single imported file while in Import mode. It works on the
    shared state and reaches the product only through its callbacks. */
class DvkGadget final : public Gadget2, private juce::ValueTree::Listener
{
public:
    explicit DvkGadget (State state);
    ~DvkGadget() override;

    std::function<void()> onMainButton, onFullScore, onWatchedFileChanged;
    std::function<void (const juce::Array<juce::File>&)> onFilesDropped;

    void showExportContent (const juce::var& content);
    void showImportContent (const juce::var& content);
    void clearChips();
    /** 0 off, 1 the chip light, 2 yellow (waiting). */
    void setLed (int ledState);
    /** Watches the file from its current time. */
    void watchFile (const juce::File& file);
    /** Watches the stored file in Import mode, nothing otherwise. */
    void syncImportFileWatcher();
    void toggleOptionsDrawer();
    void toggleClipLibraryDrawer();
    void syncModeUi();
    /** A stored clip into the panel, in the clip's mode. */
    void loadClip (const juce::var& content, TransferMode mode);

    GadgetMainButton& getMainButton() noexcept { return mainButton; }
    GadgetLed& getLed() noexcept { return led; }
    GadgetButton& getExportButton() noexcept { return exportButton; }
    GadgetButton& getImportButton() noexcept { return importButton; }
    GadgetButton& getFullScoreButton() noexcept { return fullScoreButton; }
    GadgetButton& getOptionsButton() noexcept { return optionsButton; }
    GadgetButton& getClipLibraryButton() noexcept { return clipLibraryButton; }
    ChipContainerWidget& getChipContainer() noexcept { return chips; }
    ImportFileWatcher& getFileWatcher() noexcept { return fileWatcher; }
    OptionsDrawer& getOptionsDrawer() noexcept { return optionsDrawer; }
    ClipLibraryDrawer& getClipLibraryDrawer() noexcept { return clipLibraryDrawer; }
    /** The main button's disc colours now. */
    juce::ColourGradient getMainButtonGradient() const { return mainButtonGradient; }

    void paintBody (juce::Graphics& g) override;
    void layoutContent() override;

    static constexpr int drawerWidth = 180, optionsSide = 1, clipLibrarySide = 0;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void toggleDrawerHolding (juce::Component& drawer, int side);
    void setUpButtons();

    State state;
    // Listeners stay with the tree object they were added to.
    juce::ValueTree listenedTree { state.getTree() };
    GadgetMainButton mainButton;
    GadgetLed led;
    GadgetButton exportButton, importButton, fullScoreButton, optionsButton, clipLibraryButton;
    ChipContainerWidget chips { state };
    ImportFileWatcher fileWatcher;
    OptionsDrawer optionsDrawer { state };
    ClipLibraryDrawer clipLibraryDrawer { state, [this] (const juce::var& content, TransferMode mode) { loadClip (content, mode); } };
    juce::Path wordMark;
    juce::ColourGradient mainButtonGradient;
};
} // namespace dvk
