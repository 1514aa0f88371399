#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vrnt
{
/** The knob's needle, tip at the top; the knob turns it about its own centre. */
class VrnKnobPointer final : public juce::Component
{
public:
    VrnKnobPointer();

    void paint (juce::Graphics& g) override;
};
} // namespace vrnt
