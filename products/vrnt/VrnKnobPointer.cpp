/*
 * Draws the needle with its hub at the middle of the bounds, so the hub stays in place while the
 * knob turns the component about that point.
 */
#include "products/vrnt/VrnKnobPointer.h"

namespace vrnt
{
VrnKnobPointer::VrnKnobPointer()
{
    setSize (23, 100);
    setInterceptsMouseClicks (false, false);
}

void VrnKnobPointer::paint (juce::Graphics& g)
{
    // At 23 × 100 the tip is at (11.5, 0), the hub's centre at (11.5, 50) and the tail at y 62.
    const auto w = (float) getWidth(), h = (float) getHeight(), mid = w / 2.0f;
    juce::Path needle;
    needle.startNewSubPath (mid, 0.0f);
    needle.lineTo (w * 0.8f, h / 2.0f);
    needle.lineTo (mid, h * 0.62f);
    needle.lineTo (w * 0.2f, h / 2.0f);
    needle.closeSubPath();
    g.setColour (juce::Colours::black);
    g.fillPath (needle);
    g.fillEllipse (juce::Rectangle<float> (w, w).withCentre ({ mid, h / 2.0f }));
    g.setColour (juce::Colours::white);
    g.drawLine (mid, 6.0f, mid, h / 2.0f, 1.5f);
    g.setColour (juce::Colour (0xff999999));
    g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre ({ mid, h / 2.0f }));
}
} // namespace vrnt
