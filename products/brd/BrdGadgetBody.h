#pragma once

#include "products/brd/IBrindle.h"
#include "ui/GadgetBody.h"
#include "ui/GadgetMainButton.h"

namespace brd
{
/** The body of the walking-bass panel: the title and the main button, which runs the whole
    fetch, generate and write exchange. */
class BrdGadgetBody final : public GadgetBody
{
public:
    BrdGadgetBody (IGadget& frame, IBrindle& product);

    GadgetMainButton& getMainButton() noexcept { return mainButton; }

    void resized() override;
    void paintOverlay (juce::Graphics& g) override;

private:
    juce::Image title;
    GadgetMainButton mainButton;
};
} // namespace brd
