#pragma once

#include "ui/GadgetHead.h"
#include "ui/GadgetKnob.h"

#include <array>

namespace brd
{
/** The head of the walking-bass panel: the three weights of the jump on beat 2. */
class BrdGadgetHead final : public GadgetHead
{
public:
    BrdGadgetHead (IGadget& frame, juce::ValueTree stateTree);

    static constexpr int knobCount = 3;
    GadgetKnob& getKnob (int index) { return knobs[(size_t) index]; }
    static juce::String labelOf (int index);
    /** The knob's place in the head. */
    static juce::Rectangle<int> knobBounds (int index);

    void resized() override;
    void paintOverlay (juce::Graphics& g) override;

private:
    IGadget& gadget;
    juce::ValueTree state;
    std::array<GadgetKnob, knobCount> knobs;
};
} // namespace brd
