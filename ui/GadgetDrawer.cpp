/*
 * Lays out and paints the sliding panel, with the bar on the side away from the body. Painting and
 * layout both use getContentArea, so the content sits exactly on the shaded rectangle.
 */
#include "ui/GadgetDrawer.h"

GadgetDrawer::GadgetDrawer (IGadget& g) : gadget (g) {}

void GadgetDrawer::setContent (juce::Component* newContent)
{
    if (content != nullptr)
        removeChildComponent (content);
    content = newContent;
    if (content != nullptr)
    {
        addAndMakeVisible (content);
        // Adding a child does not resize the drawer, so the layout is run by hand to place the new
        // content.
        resized();
    }
}

juce::Rectangle<int> GadgetDrawer::getContentArea() const
{
    const auto x = side == 1 ? 0 : margin;
    // A 210 px wide drawer leaves 200 px for the content, from x 0 on side 1 and from x 10 on side
    // 0.
    return { x, 10, std::max (getWidth() - margin, 0), std::max (getHeight() - 20, 0) };
}

void GadgetDrawer::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    const auto area = getContentArea();
    g.setColour (gadget.getShadeColour());
    g.fillRect (area);
    g.setColour (juce::Colours::black);
    g.drawRect (area, 1);

    const juce::Rectangle<float> bar ((float) (side == 1 ? w - margin : 0), 0.0f, (float) margin, (float) h);
    g.setColour (gadget.getColour());
    g.fillRoundedRectangle (bar, 2.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (bar, 4.0f, 1.0f);

    g.setColour (juce::Colour (0x33000000));
    g.fillRect (10, 10, 4, h - 20);

    paintOverlay (g);
}

void GadgetDrawer::resized()
{
    if (content != nullptr)
        content->setBounds (getContentArea());
}
