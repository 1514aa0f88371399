/*
 * Draws a three-state box and turns a press into a request: the press works out the opposite state
 * and hands it to onChange, while the stored state waits for the owner's setState.
 */
#include "CheckBox.h"

namespace ui
{
CheckBox::CheckBox() = default;

CheckBox::State CheckBox::toggled (State s)
{
    return s == Ticked ? Unticked : Ticked;
}

void CheckBox::toggle()
{
    if (onChange)
        onChange (toggled (state));
}

void CheckBox::mouseDown (const juce::MouseEvent&)
{
    toggle();
}

void CheckBox::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    constexpr float corner = 3.0f;

    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (bounds, corner);
    g.setColour (checkColour);
    // A 1 px stroke is centred on its path, so the half-pixel inset keeps it inside the component.
    g.drawRoundedRectangle (bounds.reduced (0.5f), corner, 1.0f);

    if (state == Ticked)
    {
        juce::Path tick;
        tick.startNewSubPath (0.25f * w, 0.5f * h);
        tick.lineTo (0.45f * w, 0.7f * h);
        tick.lineTo (0.75f * w, 0.3f * h);
        g.strokePath (tick, juce::PathStrokeType (2.0f));
    }
    else if (state == Mixed)
    {
        // Integer division puts the 2 px bar on whole pixels: a height of 15 gives 7, covering
        // rows 6 and 7.
        const auto middle = (float) (getHeight() / 2);
        g.drawLine (2.0f, middle, w - 2.0f, middle, 2.0f);
    }
}
} // namespace ui
