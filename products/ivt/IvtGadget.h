#pragma once

#include "products/ivt/Drawer.h"
#include "products/ivt/StatusInfoWidget.h"
#include "products/ivt/TemplateSelector.h"
#include "ui/Gadget2.h"

namespace ivt
{
/** The parts tool's panel: the procedure's status and "Cancel" in the head; the template chooser,
    "Create Parts", the two PDF exports, "Open Folder" and "Options" in the body; the part list in
    the drawer on the right. Follows both trees. Message thread only. */
class IvtGadget final : public Gadget2, private juce::ValueTree::Listener
{
public:
    IvtGadget (juce::ValueTree stateTree, ScoreState scoreState, IProductActionSender& sender, PathOpener opener);
    ~IvtGadget() override;

    std::function<void()> onCreateParts, onCancel, onPartsPdfs, onScorePdf;

    /** The "parts" folder beside the score when the score file exists; it may not exist yet. */
    std::optional<juce::File> getPartsFolder() const;
    void refreshButtons();

    GadgetButton& getCreatePartsButton() noexcept { return createPartsButton; }
    GadgetButton& getCancelButton() noexcept { return cancelButton; }
    GadgetButton& getOpenFolderButton() noexcept { return openFolderButton; }
    GadgetButton& getOptionsButton() noexcept { return optionsButton; }
    GadgetButton& getPartsPdfsButton() noexcept { return partsPdfsButton; }
    GadgetButton& getScorePdfButton() noexcept { return scorePdfButton; }
    TemplateSelector& getTemplateSelector() noexcept { return templateSelector; }
    StatusInfoWidget& getStatusInfo() noexcept { return statusInfo; }
    Drawer& getDrawer() noexcept { return drawer; }

    void layoutContent() override;
    void paintOverlay (juce::Graphics& g) override;

    static constexpr int bodyWidth = 300, bodyHeight = 340, drawerWidth = 290;

private:
    void setUpButtons();
    void run (const std::function<void()>& callback);
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { refreshButtons(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { refreshButtons(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { refreshButtons(); }

    juce::ValueTree state;
    ScoreState score;
    juce::ValueTree scoreTree;
    PathOpener pathOpener;
    GadgetButton createPartsButton, cancelButton, openFolderButton, optionsButton, partsPdfsButton, scorePdfButton;
    TemplateSelector templateSelector { state };
    StatusInfoWidget statusInfo { score };
    Drawer drawer;
    juce::Image banner, emblem;
};
} // namespace ivt
