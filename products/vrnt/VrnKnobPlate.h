#pragma once

#include "products/vrnt/IVrnKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vrnt
{
/** The transparent layer over the knob that draws the fifteen labels and the source dot. */
class VrnKnobPlate final : public juce::Component, private juce::ValueTree::Listener
{
public:
    VrnKnobPlate (const IVrnKnob& knob, juce::ValueTree state);
    ~VrnKnobPlate() override;

    /** The centre of a position's label, in the plate's coordinates. */
    static juce::Point<float> labelCentre (juce::Rectangle<int> area, int index, int numPositions);

    void paint (juce::Graphics& g) override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    const IVrnKnob& knob;
    juce::ValueTree state;
};
} // namespace vrnt
