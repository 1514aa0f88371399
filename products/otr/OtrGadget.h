#pragma once

#include "products/otr/OtrFolderAccess.h"
#include "products/otr/OtrOptionsPanel.h"
#include "products/otr/OtrStemListView.h"
#include "ui/CheckBox.h"
#include "ui/Gadget2.h"
#include "ui/GadgetButton.h"
#include "ui/GadgetMainButton.h"

namespace otr
{
/** The stem-export panel: the export folder in the head, the stem list with "Add" and a
    toggle-all box in the body, the main button that exports, and the audio options drawer. */
class OtrGadget final : public Gadget2, private juce::ValueTree::Listener
{
public:
    OtrGadget (juce::ValueTree state, juce::ValueTree scoreState);
    ~OtrGadget() override;

    std::function<void()> onAddFromSelection, onExport;
    std::function<void (int stemId)> onRemoveStem;

    void setFolderAccess (OtrFolderAccess access) { folderAccess = std::move (access); }

    /** Ticked when every stem is, mixed when some are, unticked when none are or there are none. */
    void refreshToggleAll();
    /** Ticks every stem for Ticked and unticks every stem otherwise. */
    void selectAllStems (ui::CheckBox::State state);
    /** Lets the user choose the export folder; a cancelled choice keeps the folder. */
    void selectFolder();
    /** Opens the export folder in the file browser when it is an existing folder. */
    void showExportFolder();
    /** The line above the stem list that tells why a press exported nothing or a stem failed;
        empty hides it. */
    void setStatusText (const juce::String& text);
    const juce::String& getStatusText() const noexcept { return statusText; }
    /** Where the status line is drawn, in the panel's coordinates. */
    juce::Rectangle<int> getStatusArea() const;

    OtrStemListView& getStemList() { return stemList; }
    OtrOptionsPanel& getOptionsPanel() { return optionsPanel; }
    ui::CheckBox& getToggleAll() { return toggleAll; }
    GadgetMainButton& getMainButton() { return mainButton; }
    GadgetButton& getAddButton() { return addButton; }
    GadgetButton& getOptionsButton() { return optionsButton; }
    GadgetButton& getSelectFolderButton() { return selectFolderButton; }
    GadgetButton& getShowButton() { return showButton; }

    void paintOverlay (juce::Graphics& g) override;
    void layoutContent() override;
    void visibilityChanged() override;

    static constexpr juce::uint32 frameInk = 0xff333333;
    static constexpr juce::uint32 statusInk = 0xffa00000;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int) override;
    void stemsChanged();
    void takeChosenFolder (const juce::File& chosen);

    juce::ValueTree state, scoreState;
    OtrStemListView stemList;
    GadgetButton optionsButton, addButton, selectFolderButton, showButton;
    GadgetMainButton mainButton;
    ui::CheckBox toggleAll;
    OtrOptionsPanel optionsPanel;
    OtrFolderAccess folderAccess;
    std::unique_ptr<juce::FileChooser> folderChooser;
    juce::String statusText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OtrGadget)
};
} // namespace otr
