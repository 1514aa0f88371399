#include "products/otr/OtrRemoveStemButton.h"

#include "ui/Fonts.h"

namespace otr
{
void OtrRemoveStemButton::paint (juce::Graphics& g)
{
    gfx::setFont (g, 3);
    const juce::Colour ink (0xff111111);
    g.setColour (visualState == normal ? ink : ink.brighter (0.3f));
    const int shift = visualState == pressed ? 1 : 0;
    g.drawText ("x", getLocalBounds().translated (shift, shift), juce::Justification::centred, false);
}

void OtrRemoveStemButton::mouseUp (const juce::MouseEvent&)
{
    // The row may go with the stem: nothing of this button is touched after the call.
    if (onClick)
        onClick();
}

void OtrRemoveStemButton::setVisualState (int newState)
{
    visualState = newState;
    repaint();
}
} // namespace otr
