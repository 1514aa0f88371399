/*
 * Declares a switch that keeps no selection of its own but mirrors a property of the shared state
 * tree.
 */
#pragma once

#include "products/hvr/HvrState.h"
#include "ui/GadgetButton.h"

namespace hvr
{
/** The two-part switch between "All Staves" and "Selected Staves", written into the state. */
class ApplyTargetWidget final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit ApplyTargetWidget (State state);
    ~ApplyTargetWidget() override;

    GadgetButton& getAllStavesButton() noexcept { return allStaves; }
    GadgetButton& getSelectedStavesButton() noexcept { return selectedStaves; }

    void resized() override;

private:
    void refresh();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    State state;
    // JUCE ties a listener to the ValueTree object it was added through, so this handle has to
    // live as long as the widget.
    juce::ValueTree tree;
    GadgetButton allStaves, selectedStaves;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApplyTargetWidget)
};
} // namespace hvr
