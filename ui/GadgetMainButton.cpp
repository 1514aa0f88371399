/*
 * Draws the button in three layers, back picture, gradient disc and face, and turns mouse events
 * into the state that shifts the face. The action runs on the press, before the pressed look is
 * set.
 */
#include "ui/GadgetMainButton.h"

#include "ui/GadgetImages.h"

GadgetMainButton::GadgetMainButton()
    : back (gfx::getMainButtonBack()),
      front (gfx::getMainButtonFront()),
      discGradient (juce::Colour (0xff333333), 0.0f, 0.0f, juce::Colour (0xff111111), (float) getWidth(), 0.0f, false)
{
}

bool GadgetMainButton::hitTest (int x, int y)
{
    // Compares squares, so no root is needed: (120, 60) gives 3600 and is inside, (121, 60) gives
    // 3721 and is outside.
    return (x - 60) * (x - 60) + (y - 60) * (y - 60) <= 3600;
}

void GadgetMainButton::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.drawImageAt (back, 0, 0);

    const juce::Rectangle<float> disc (6.7f, 7.5f, 106.0f, 106.0f);
    g.setGradientFill (discGradient);
    g.fillEllipse (disc);
    // Kept apart from mouseState, this flag survives press and release, so the disc stays lit
    // until the mouse leaves.
    if (hover)
    {
        g.setColour (discGradient.getColour (0).brighter (0.5f));
        g.fillEllipse (disc);
    }

    // The face lifts under the mouse and sinks when pressed.
    const auto d = mouseState == hovered ? -0.5f : mouseState == pressed ? 1.0f : 0.0f;
    g.setColour (juce::Colours::black);
    g.drawImage (front, juce::Rectangle<float> (d - 3.0f, d - 3.0f, (float) back.getWidth(), (float) back.getHeight()),
                 juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize);
}

void GadgetMainButton::mouseDown (const juce::MouseEvent&)
{
    // The callback may delete this button, so no member may be touched after it until the pointer
    // is checked.
    const SafePointer<GadgetMainButton> safe (this);
    if (onPress)
        onPress();
    if (safe == nullptr)
        return;
    mouseState = pressed;
    repaint();
}

void GadgetMainButton::mouseUp (const juce::MouseEvent&)
{
    mouseState = idle;
    repaint();
}

void GadgetMainButton::mouseEnter (const juce::MouseEvent&)
{
    mouseState = hovered;
    hover = true;
    repaint();
}

void GadgetMainButton::mouseExit (const juce::MouseEvent&)
{
    mouseState = idle;
    hover = false;
    repaint();
}
