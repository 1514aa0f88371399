#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::test
{
/** A left-button mouse event at a position in the component's own coordinates. */
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, juce::Point<float> downAt = { -1, -1 })
{
    const auto now = juce::Time::getCurrentTime();
    const auto down = downAt.x < 0 ? position : downAt;
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, down, now, 1, false);
}

/** Colour at a pixel of a component's snapshot. */
inline juce::Colour pixelOf (juce::Component& c, int x, int y)
{
    return c.createComponentSnapshot (c.getLocalBounds()).getPixelAt (x, y);
}
} // namespace ov::test
