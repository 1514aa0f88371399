/*
 * Draws a button face whose grey depends on the dimmed flag, with the label near its lower edge.
 */
#include "products/lmv/curves/automation/SwitchButton.h"

#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace lmv
{
void SwitchButton::setDimmed (bool shouldDim)
{
    dimmed = shouldDim;
    repaint();
}

void SwitchButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (dimmed ? 0xff575756 : 0xff999999));
    gfx::fillRoundedRect (g, bounds, 3.0f, true, true, true, true);
    g.setColour (juce::Colour (0xff111111));
    gfx::drawRoundedRect (g, bounds, 3.0f, 1.0f, true, true, true, true);
    // The label is centred in the bottom 20 pixels: a height of 30 starts it at 10, while one
    // under 20 uses the whole face.
    const int strip = std::min (getHeight(), 20);
    g.setColour (juce::Colours::white);
    gfx::setFont (g, 0);
    g.drawText (label, getLocalBounds().withTop (getHeight() - strip), juce::Justification::centred, false);
}
} // namespace lmv
