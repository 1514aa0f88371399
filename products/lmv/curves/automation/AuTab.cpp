/*
 * Draws one tab and passes presses on to its owner. Mouse enter and exit only flip a flag and ask
 * for a repaint; paint() then picks the plain or the brighter colour.
 */
#include "products/lmv/curves/automation/AuTab.h"

#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace lmv::au
{
AuTab::AuTab (int tabIndex, juce::String tabLabel, juce::Colour tabColour)
    : index (tabIndex), colour (tabColour), label (std::move (tabLabel))
{
    setOpaque (true);
}

void AuTab::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void AuTab::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void AuTab::mouseDown (const juce::MouseEvent&)
{
    // Calling an empty std::function throws, so a tab without a handler just ignores the press.
    if (onClick)
        onClick();
}

void AuTab::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (hovered ? colour.brighter (0.5f) : colour);
    gfx::fillRoundedRect (g, bounds, 3.0f, true, true, false, false);
    g.setColour (juce::Colour (0x66000000));
    gfx::drawRoundedRect (g, bounds, 3.0f, 1.0f, true, true, false, false);
    g.setColour (juce::Colours::black);
    gfx::setFont (g, 8);
    g.drawText (label, bounds, juce::Justification::centred, false);
}
} // namespace lmv::au
