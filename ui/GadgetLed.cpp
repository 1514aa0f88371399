/*
 * Draws the lamp and drives its blinking: the timer flips the phase and asks for a repaint, and
 * painting derives the colour from state and phase.
 */
#include "ui/GadgetLed.h"

void GadgetLed::setBlinking (bool shouldBlink)
{
    blinking = shouldBlink;
    // The phase is kept across a stop, which is harmless because a lamp that is not blinking
    // ignores it.
    if (blinking)
        startTimer (blinkIntervalMs);
    else
        stopTimer();
}

void GadgetLed::timerCallback()
{
    litPhase = ! litPhase;
    repaint();
}

juce::Colour GadgetLed::getCurrentColour() const
{
    juce::Colour c;
    switch (state)
    {
        case 0: c = juce::Colour (0xff555555); break;
        case 1: c = customColour; break;
        case 2: c = juce::Colour (0xffffff00); break;
        case 3: c = juce::Colour (0xffff0000); break;
        // Other states are fully transparent, so just the highlight and the rim show.
        default: c = juce::Colour (0x00000000); break;
    }
    if (blinking && ! litPhase)
        c = c.withSaturation (0.3f).darker (0.8f);
    return c;
}

void GadgetLed::paint (juce::Graphics& g)
{
    const auto c = getCurrentColour();
    // Leaves 5 px on each side; at 10 px or less the size is held at 0.
    const juce::Rectangle<float> lamp (5.0f, 5.0f, (float) std::max (getWidth() - 10, 0), (float) std::max (getHeight() - 10, 0));
    g.setGradientFill (juce::ColourGradient (c.brighter (0.8f), lamp.getTopLeft(), c.darker (0.8f), lamp.getBottomRight(), false));
    g.fillEllipse (lamp);
    g.setColour (juce::Colour (0xaaffffff));
    g.fillEllipse (lamp.getX() + 2.0f, lamp.getY() + 2.0f, 2.0f, 2.0f);
    g.setColour (juce::Colour (0xff111111));
    g.drawEllipse (lamp, 1.0f);
}
