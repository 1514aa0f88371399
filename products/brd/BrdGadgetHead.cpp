/*
 * Creates, places and paints the weight knobs in the panel's head. One table ties a knob's index
 * to its state property, label and starting value, and the constructor, layout and painting all go
 * by that index. The knobs are bound to the state tree handed in, which is how their weights are
 * shared with the rest of the tool.
 */
#include "products/brd/BrdGadgetHead.h"

#include "products/brd/BassLineGenerator.h"
#include "products/brd/BrdIds.h"
#include "ui/Fonts.h"

namespace brd
{
namespace
{
struct BrdKnobSpec
{
    const juce::Identifier& property;
    const char* label;
    float generatorDefault;
};

const std::array<BrdKnobSpec, BrdGadgetHead::knobCount>& brdKnobSpecs()
{
    // A row's place is its knob's index, so reordering rows moves the knobs on screen. The static
    // table is built once, on the first call.
    static const std::array<BrdKnobSpec, BrdGadgetHead::knobCount> specs { {
        { ids::jumpToClosestWeight, "THIRD", BassLineGenerator::defaultClosestWeight },
        { ids::jumpToFifthWeight, "FIFTH", BassLineGenerator::defaultFifthWeight },
        { ids::jumpToOctaveWeight, "OCTAVE", BassLineGenerator::defaultOctaveWeight },
    } };
    return specs;
}
} // namespace

BrdGadgetHead::BrdGadgetHead (IGadget& frame, juce::ValueTree stateTree) : GadgetHead (frame), gadget (frame), state (std::move (stateTree))
{
    for (int i = 0; i < knobCount; ++i)
    {
        auto& knob = knobs[(size_t) i];
        const auto& spec = brdKnobSpecs()[(size_t) i];
        // While the property is absent the knob shows the weight the generator then uses.
        knob.value = spec.generatorDefault;
        addAndMakeVisible (knob);
        knob.bindTo (state, spec.property);
    }
}

juce::String BrdGadgetHead::labelOf (int index)
{
    // The index must be 0 to 2, as std::array does not check it.
    return brdKnobSpecs()[(size_t) index].label;
}

juce::Rectangle<int> BrdGadgetHead::knobBounds (int index)
{
    // The left edges are 8, 53 and 98, which leaves 10 pixels between knobs 35 wide.
    return { 8 + 45 * index, 10, 35, 35 };
}

void BrdGadgetHead::resized()
{
    for (int i = 0; i < knobCount; ++i)
        knobs[(size_t) i].setBounds (knobBounds (i));
}

void BrdGadgetHead::paintOverlay (juce::Graphics& g)
{
    const juce::DropShadow shadow (gadget.getColour().darker (0.8f), 10, { 5, 5 });
    for (int i = 0; i < knobCount; ++i)
    {
        const auto& knob = knobs[(size_t) i];
        shadow.drawForPath (g, knob.getKnobPath());
        g.setColour (juce::Colour (0xfffff4c5));
        g.setFont (gfx::getFont (7).withHeight (12.0f));
        // The label starts at 45, just where the knob ends (10 + 35), and takes its left edge from
        // the knob, so resized() must have placed it.
        g.drawText (labelOf (i), juce::Rectangle<int> (knob.getX(), 45, 35, 20), juce::Justification::centred, true);
    }
}
} // namespace brd
