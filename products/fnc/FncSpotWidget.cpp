/*
 * Draws one finger position and turns clicks into requests. A click works out the state that would
 * follow and hands it to onSpotChange, leaving the widget's own fields untouched; the dot on
 * screen changes only once setSpot or setInactive is called. Hovering affects nothing but the
 * shade under an empty position.
 */
#include "products/fnc/FncSpotWidget.h"

#include "ui/Fonts.h"

namespace fnc
{
void FncSpotWidget::setSpot (bool isActive, std::optional<int> newFinger)
{
    active = isActive;
    finger = newFinger;
    repaint();
}

void FncSpotWidget::setInactive()
{
    active = false;
    repaint();
}

void FncSpotWidget::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    if (active)
    {
        g.setColour (juce::Colours::black);
        g.fillEllipse (area);
        if (finger)
        {
            g.setColour (juce::Colours::white);
            g.setFont (gfx::getFont (21).withHeight (0.8f * (float) getHeight()));
            g.drawText (juce::String (*finger), getLocalBounds(), juce::Justification::centred, false);
        }
    }
    else if (hovered)
    {
        g.setColour (juce::Colour (0x33000000));
        g.fillEllipse (area);
    }
}

void FncSpotWidget::mouseDown (const juce::MouseEvent& e)
{
    // Empty is the default result, so a right click and a left click on a numberless dot need no
    // branch of their own.
    bool nextActive = false;
    std::optional<int> nextFinger;
    if (! e.mods.isPopupMenu() && ! active)
    {
        nextActive = true;
        nextFinger = 1;
    }
    else if (! e.mods.isPopupMenu() && finger)
    {
        nextActive = true;
        // Finger 4 would become 5, so nextFinger stays empty while the dot stays active.
        if (*finger + 1 <= 4)
            nextFinger = *finger + 1;
    }
    const bool changed = nextActive != active || nextFinger != finger;
    if (changed && onSpotChange)
        onSpotChange (nextActive, stringNumber, fretNumber, nextFinger);
}

void FncSpotWidget::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void FncSpotWidget::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}
} // namespace fnc
