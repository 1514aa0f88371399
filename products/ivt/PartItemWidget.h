#pragma once

#include "core/IProductActionSender.h"
#include "products/ivt/IvtActions.h"
#include "products/ivt/PartFiles.h"
#include "products/ivt/ScoreState.h"
#include "ui/CheckBox.h"
#include "ui/GadgetButton.h"
#include "ui/GadgetLed.h"

namespace ivt
{
/** One row of the part list: tick box, status light, the part's name, and "SIB" and "PDF",
    which open the part's score in the host and its PDF on the desktop. Message thread only. */
class PartItemWidget final : public juce::Component, private juce::ValueTree::Listener
{
public:
    PartItemWidget (ScoreState::PartItem item, IProductActionSender& sender, PathOpener opener);
    ~PartItemWidget() override;

    void refresh();

    ScoreState::PartItem getItem() const { return item; }
    ui::CheckBox& getCheckBox() noexcept { return checkBox; }
    GadgetLed& getLed() noexcept { return led; }
    GadgetButton& getSibButton() noexcept { return sibButton; }
    GadgetButton& getPdfButton() noexcept { return pdfButton; }
    juce::Rectangle<int> getNameArea() const;
    juce::Colour getRowColour() const;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    static constexpr juce::uint32 tickedColour = 0xffcccccc, untickedColour = 0xff666666;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void openPart();

    ScoreState::PartItem item;
    juce::ValueTree listenedTree;
    IProductActionSender& sender;
    PathOpener pathOpener;
    ActionOpenPart openPartAction;
    ui::CheckBox checkBox;
    GadgetLed led;
    GadgetButton sibButton, pdfButton;
    bool hovered = false;
};
} // namespace ivt
