#pragma once

#include "products/ivt/PartListWidgetViewport.h"

namespace ivt
{
/** The panel's side drawer: "SELECT ALL" with its box over the part list. The box shows whether
    all, some or none of the parts are ticked; a click ticks all, or unticks all when all were
    ticked. Message thread only. */
class Drawer final : public juce::Component, private juce::ValueTree::Listener
{
public:
    Drawer (ScoreState scoreState, IProductActionSender& sender, PathOpener opener);
    ~Drawer() override;

    void refreshCheckBox();
    ui::CheckBox& getCheckBox() noexcept { return checkBox; }
    PartListWidgetViewport& getViewport() noexcept { return viewport; }
    juce::Rectangle<int> getSelectAllTextArea() const;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

    static constexpr juce::uint32 backgroundColour = 0xff333333;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { refreshCheckBox(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { refreshCheckBox(); }

    ScoreState score;
    juce::ValueTree listenedTree;
    ui::CheckBox checkBox;
    PartListWidgetViewport viewport;
};
} // namespace ivt
