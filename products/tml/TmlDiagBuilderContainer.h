#pragma once

#include "products/tml/TmlDiagramBuilder.h"
#include "ui/GadgetButton.h"

namespace tml
{
/** The panel's diagram area: the hole editor, the "Insert" button and the Shift hint. */
class TmlDiagBuilderContainer final : public juce::Component
{
public:
    explicit TmlDiagBuilderContainer (juce::ValueTree stateTree);

    std::function<void()> onInsert;

    TmlDiagramBuilder& getBuilder() noexcept { return builder; }
    GadgetButton& getInsertButton() noexcept { return insertButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int insertWidth = 75;

private:
    TmlDiagramBuilder builder;
    GadgetButton insertButton;
};
} // namespace tml
