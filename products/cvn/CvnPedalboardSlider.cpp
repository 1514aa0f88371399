/*
 * Turns the height of a press or drag into one of three pedal positions and paints the knob there.
 * A position set from outside only repaints, while one chosen with the mouse is also reported
 * through onChange.
 */
#include "products/cvn/CvnPedalboardSlider.h"

#include "products/cvn/CvnUiParts.h"
#include "ui/Painters.h"

namespace cvn
{
CvnPedalboardSlider::CvnPedalboardSlider (juce::String pedalLetter) : letter (std::move (pedalLetter)), knob (knobImage()) {}

void CvnPedalboardSlider::setPosition (CvnPedalPosition newPosition)
{
    position = newPosition;
    repaint();
}

void CvnPedalboardSlider::paint (juce::Graphics& g)
{
    const juce::Rectangle<float> track ((float) (getWidth() - trackWidth) / 2.0f, 0.0f, (float) trackWidth, (float) getHeight());
    g.setColour (juce::Colour (0x66000000));
    gfx::fillRoundedRect (g, track, 4.0f, true, true, true, true);
    g.setColour (juce::Colour (0xff333333));
    gfx::drawRoundedRect (g, track, 4.0f, 1.0f, true, true, true, true);

    // With a height of 100 the knob's centre is at 10 for flat, 50 for natural and 90 for sharp.
    const int centreY = position == pedalSharp ? getHeight() - knobMargin : position == pedalFlat ? knobMargin : getHeight() / 2;
    g.drawImageAt (knob, (getWidth() - knob.getWidth()) / 2, centreY - knob.getHeight() / 2);
}

void CvnPedalboardSlider::mouseDown (const juce::MouseEvent& e)
{
    moveTo ((int) e.position.y);
}

void CvnPedalboardSlider::mouseDrag (const juce::MouseEvent& e)
{
    moveTo ((int) e.position.y);
}

void CvnPedalboardSlider::moveTo (int y)
{
    const int third = getHeight() / 3;
    // With a height of 100 a third is 33: y up to 32 is flat, 33 to 65 natural, 66 and more sharp.
    // A drag beyond either end keeps the end position.
    const auto next = y < third ? pedalFlat : y >= 2 * third ? pedalSharp : pedalNatural;
    const bool changed = next != position;
    position = next;
    repaint();
    // A drag sends many events within one third, and only the one that changes the position is
    // reported. The position is stored before the call, so a listener reading it back gets the new
    // one.
    if (changed && onChange)
        onChange (letter, next);
}
} // namespace cvn
