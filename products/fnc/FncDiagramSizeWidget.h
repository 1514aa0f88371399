#pragma once

#include "ui/GadgetButton.h"

namespace fnc
{
/** Three buttons in one bar, "Small", "Mid" and "Big", that choose the state's "diagramSize";
    "Mid" is on for "Default" and for any unknown or missing value. */
class FncDiagramSizeWidget final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit FncDiagramSizeWidget (juce::ValueTree stateTree);
    ~FncDiagramSizeWidget() override;

    GadgetButton& getButton (int index) noexcept { return buttons[(size_t) index]; }
    void resized() override;

private:
    void refresh();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    juce::ValueTree state;
    std::array<GadgetButton, 3> buttons;
};
} // namespace fnc
