/*
 * Fills the label's bounds with its background colour, then draws the text over it in the label's
 * own font and justification.
 */
#include "products/nvk/window/BadgeLabel.h"

namespace nvk
{
void BadgeLabel::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::Label::backgroundColourId));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    g.setColour (findColour (juce::Label::textColourId));
    g.setFont (getFont());
    g.drawText (getText(), getLocalBounds(), getJustificationType(), false);
}
} // namespace nvk
