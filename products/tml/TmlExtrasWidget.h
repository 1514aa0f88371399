#pragma once

#include "ui/GadgetButton.h"

namespace tml
{
/** The extras drawer: "Select Only Charts" keeps only the diagrams of the selection selected. */
class TmlExtrasWidget final : public juce::Component
{
public:
    TmlExtrasWidget();

    std::function<void()> onSelectOnlyCharts;

    GadgetButton& getSelectButton() noexcept { return selectButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    GadgetButton selectButton;
};
} // namespace tml
