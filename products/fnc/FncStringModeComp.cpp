/*
 * Shows a string's mark as a letter and asks for the next one on a click. mouseDown passes
 * nextMode of the mark now shown to onModeChange without storing it, so until setMode is called a
 * second click asks for the same mark again.
 */
#include "products/fnc/FncStringModeComp.h"

#include "ui/Fonts.h"

namespace fnc
{
void FncStringModeComp::setMode (FncFingering::StringMode newMode)
{
    mode = newMode;
    repaint();
}

FncFingering::StringMode FncStringModeComp::nextMode (FncFingering::StringMode current)
{
    using M = FncFingering::StringMode;
    return current == M::None ? M::Muted : current == M::Muted ? M::Open : M::None;
}

void FncStringModeComp::paint (juce::Graphics& g)
{
    if (hovered)
    {
        g.setColour (juce::Colour (0x33000000));
        g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (3.0f), 3.0f);
    }
    // The hover shade is already drawn by now, so a string without a mark still reacts to the
    // mouse.
    if (mode == FncFingering::StringMode::None)
        return;
    g.setColour (juce::Colour (0xff666666));
    g.setFont (gfx::getFont (22).withHeight (0.8f * (float) getHeight()));
    g.drawText (mode == FncFingering::StringMode::Open ? "O" : "X", getLocalBounds(), juce::Justification::centred, false);
}

void FncStringModeComp::mouseDown (const juce::MouseEvent&)
{
    if (onModeChange)
        onModeChange (stringNumber, nextMode (mode));
}

void FncStringModeComp::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void FncStringModeComp::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}
} // namespace fnc
