#include "ui/GadgetCloseButton.h"

#include "ui/GadgetImages.h"
#include "ui/Painters.h"

#include <cmath>

namespace
{
double relativeLuminance (juce::Colour c)
{
    const auto linear = [] (juce::uint8 v)
    {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
}

/** White, unless white stands out from the fill by less than 3:1, the least a control's marks
    need: on a light panel colour the cross turns black instead of vanishing. */
juce::Colour crossColourOn (juce::Colour fill)
{
    return 1.05 / (relativeLuminance (fill) + 0.05) >= 3.0 ? juce::Colours::white : juce::Colours::black;
}
} // namespace

GadgetCloseButton::GadgetCloseButton (IGadget& g) : icon (gfx::getCloseIcon()), gadget (g) {}

void GadgetCloseButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto fill = hovered && ! pressed ? gadget.getColour() : gadget.getShadeColour();
    g.setColour (fill);
    gfx::fillRoundedRect (g, bounds, 5.0f, true, true, false, false);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, bounds, 5.0f, 1.0f, true, true, false, false);

    // The cross sinks one pixel while pressed.
    const auto offset = pressed ? 6 : 5;
    g.setColour (crossColourOn (fill));
    g.drawImageWithin (icon, offset, offset, 10, 10, juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize, true);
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
