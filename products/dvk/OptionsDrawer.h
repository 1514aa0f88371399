#pragma once

#include "products/dvk/SnapSettingsWidget.h"
#include "products/dvk/State.h"
#include "ui/GadgetButton.h"

namespace dvk
{
/** The right-hand drawer: whether a fetch takes the controller commands, and the import grid. */
class OptionsDrawer final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit OptionsDrawer (State state);
    ~OptionsDrawer() override;

    GadgetButton& getAutomationButton() noexcept { return automationButton; }
    SnapSettingsWidget& getSnapWidget() noexcept { return snapWidget; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    State state;
    // Listeners stay with the tree object they were added to.
    juce::ValueTree listenedTree { state.getTree() };
    GadgetButton automationButton;
    SnapSettingsWidget snapWidget;
};
} // namespace dvk
