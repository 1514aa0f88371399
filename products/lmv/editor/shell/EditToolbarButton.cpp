/*
 * Draws a tool button from its selected flag and reports presses. The setters only store values,
 * so the owner repaints after changing them, and a press runs onClick without touching the flag.
 */
#include "products/lmv/editor/shell/EditToolbarButton.h"

#include "ui/Painters.h"

namespace lmv
{
void EditToolbarButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (selected ? activeColour : idleColour);
    gfx::fillRoundedRect (g, bounds, cornerRadius, true, true, true, true);
    g.setColour (outlineColour);
    gfx::drawRoundedRect (g, bounds, cornerRadius, 1.0f, true, true, true, true);
    if (! selected)
    {
        g.setColour (idleColour.brighter (0.6f));
        g.fillRect (bounds.getX() + 3.0f, bounds.getY() + 1.0f, bounds.getWidth() - 6.0f, 1.0f);
    }
    // The icon shifts with the selection by one pixel right and down, which makes the button look
    // pressed in.
    if (image.isValid())
        g.drawImage (image, selected ? bounds.translated (1.0f, 1.0f) : bounds, juce::RectanglePlacement::centred);
}

void EditToolbarButton::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}
} // namespace lmv
