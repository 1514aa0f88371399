/*
 * Paints a panel's body from back to front: the tab, the lower part, the grip bar, then
 * paintOverlay and last onPaint, so the later ones land on top. The colours are asked of the
 * gadget at each paint, so a new colour needs only a repaint. The image is a borrowed pointer that
 * must stay alive while it is set.
 */
#include "ui/GadgetBody.h"

#include "ui/Painters.h"

namespace
{
constexpr float tabHeight = 6.0f, corner = 10.0f;
}

GadgetBody::GadgetBody (IGadget& g) : gadget (g) {}

juce::Rectangle<float> GadgetBody::getInnerArea() const
{
    return { 0.0f, tabHeight, (float) getWidth(), std::max ((float) getHeight() - tabHeight, 0.0f) };
}

juce::Rectangle<float> GadgetBody::getContentArea() const
{
    const auto inner = getInnerArea();
    // A 200 x 206 body has the inner area (0, 6, 200, 200) and so the content area (10, 16, 180,
    // 180). Sizes too small for the insets are held at zero.
    return { 10.0f, 16.0f, std::max (inner.getWidth() - 20.0f, 0.0f), std::max (inner.getHeight() - 20.0f, 0.0f) };
}

void GadgetBody::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    juce::Path tab;
    tab.startNewSubPath (8.0f, 0.0f);
    tab.lineTo (w - 8.0f, 0.0f);
    tab.lineTo (w, tabHeight);
    tab.lineTo (0.0f, tabHeight);
    tab.closeSubPath();
    g.setColour (gadget.getColour().darker (0.7f));
    g.fillPath (tab);
    g.setColour (juce::Colours::black);
    g.strokePath (tab, juce::PathStrokeType (1.0f));

    const juce::Rectangle<float> lower (0.0f, tabHeight, w, h - tabHeight);
    if (image != nullptr)
    {
        gfx::drawImageInRoundedRect (g, lower, *image, corner, false, false, true, true,
                                     juce::RectanglePlacement::doNotResize);
    }
    else
    {
        g.setGradientFill (gadget.getGradient());
        gfx::fillRoundedRect (g, lower, corner, false, false, true, true);
        g.setColour (juce::Colours::black);
        gfx::drawRoundedRect (g, lower, corner, 1.0f, false, false, true, true);
        // The inner panel covers the outline's top edge, so the body opens into the tab.
        g.setGradientFill (gadget.getGradient());
        // Ends 6 px short of the right and bottom edges, so the first fill and its outline stay
        // visible there.
        gfx::fillRoundedRect (g, { 4.0f, tabHeight, w - 10.0f, h - 12.0f }, corner, false, false, true, true);
    }

    g.setColour (juce::Colour (0x66ffffff));
    gfx::fillRoundedRect (g, { 8.0f, 9.0f, w - 16.0f, 3.0f }, 1.5f, true, true, true, true);

    paintOverlay (g);
    if (onPaint)
        onPaint (g);
}
