#include "ui/GadgetCloseButton.h"

#include "ui/GadgetImages.h"
#include "ui/Painters.h"

GadgetCloseButton::GadgetCloseButton (IGadget& g) : icon (gfx::getCloseIcon()), gadget (g) {}

void GadgetCloseButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (hovered && ! pressed ? gadget.getColour() : gadget.getShadeColour());
    gfx::fillRoundedRect (g, bounds, 5.0f, true, true, false, false);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, bounds, 5.0f, 1.0f, true, true, false, false);

    // The cross sinks one pixel while pressed.
    const auto offset = pressed ? 6 : 5;
    g.setColour (juce::Colours::white);
    g.drawImageWithin (icon, offset, offset, 10, 10, juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize);
}

void GadgetCloseButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void GadgetCloseButton::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
    if (onClick)
        onClick();
}

void GadgetCloseButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void GadgetCloseButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}
