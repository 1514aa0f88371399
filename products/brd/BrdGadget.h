#pragma once

#include "products/brd/BrdGadgetBody.h"
#include "products/brd/BrdGadgetHead.h"
#include "products/brd/IBrindle.h"
#include "ui/Gadget.h"

namespace brd
{
/** The walking-bass panel: three weight knobs in the head, the main button in the body. It
    keeps its screen position in the state tree. */
class BrdGadget final : public Gadget
{
public:
    BrdGadget (IBrindle& product, juce::ValueTree stateTree);

    juce::Colour getColour() override { return juce::Colour (0xff137745); }
    juce::Colour getShadeColour() override { return juce::Colour (0xff006837); }
    int getHeadHeight() override { return 70; }
    int getBodyHeight() override { return 206; }
    int getBodyWidth() override { return 200; }

    BrdGadgetHead& getHead() noexcept { return head; }
    BrdGadgetBody& getBody() noexcept { return body; }

    void moved() override;

private:
    juce::ValueTree state;
    BrdGadgetHead head;
    BrdGadgetBody body;
};
} // namespace brd
