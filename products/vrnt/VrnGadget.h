#pragma once

#include "products/vrnt/VrnGadgetBody.h"
#include "ui/Gadget.h"

namespace vrnt
{
/** The key modulator's panel in the older fixed frame, 250 × 336; its moves go into "x" and "y". */
class VrnGadget final : public Gadget
{
public:
    VrnGadget (IVarnet& product, juce::ValueTree state);
    ~VrnGadget() override;

    juce::Colour getColour() override { return juce::Colour (0xfff7931e); }
    juce::Colour getShadeColour() override { return juce::Colour (0xfff15a24); }
    int getBodyHeight() override { return 296; }
    int getBodyWidth() override { return 240; }

    VrnGadgetBody& getBody() noexcept { return body; }

    void moved() override;

private:
    juce::ValueTree state;
    VrnGadgetBody body;
};
} // namespace vrnt
