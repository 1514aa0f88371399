/*
 * Paints the head with the first fill that is set: the image, then the solid colour, then the
 * gadget's gradient. The image is borrowed and must outlive its use here.
 */
#include "ui/GadgetHead.h"

#include "ui/Painters.h"

GadgetHead::GadgetHead (IGadget& g) : gadget (g) {}

void GadgetHead::paint (juce::Graphics& g)
{
    constexpr float corner = 10.0f;
    const auto bounds = getLocalBounds().toFloat();
    if (image != nullptr)
    {
        g.setColour (juce::Colours::black);
        gfx::drawImageInRoundedRect (g, bounds, *image, corner, true, true, false, false,
                                     juce::RectanglePlacement::stretchToFit);
    }
    else
    {
        if (solidColour)
            g.setColour (*solidColour);
        else
            g.setGradientFill (gadget.getGradient());
        gfx::fillRoundedRect (g, bounds, corner, true, true, false, false);
    }
    // The outline comes after the fill, which would otherwise cover its inner half.
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, bounds, corner, 1.0f, true, true, false, false);
    paintOverlay (g);
}
