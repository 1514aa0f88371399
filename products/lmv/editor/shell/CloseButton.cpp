/*
 * Paints the close button: hovering picks the full or the darkened red, the pressed state changes
 * nothing, and the icon keeps a fixed offset whatever the button's size.
 */
#include "products/lmv/editor/shell/CloseButton.h"

#include "ui/GadgetImages.h"

namespace lmv
{
void CloseButton::paintButton (juce::Graphics& g, bool hovered, bool)
{
    const auto bounds = getLocalBounds().toFloat();
    const juce::Colour base (baseColour);
    g.setColour (hovered ? base : base.darker (0.2f));
    g.fillRoundedRectangle (bounds, 2.0f);
    g.setColour (juce::Colour (0x66000000));
    g.drawRoundedRectangle (bounds.reduced (0.5f), 2.0f, 1.0f);
    g.drawImageAt (gfx::getCloseIcon(), 9, 9);
}
} // namespace lmv
