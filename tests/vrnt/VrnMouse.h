#pragma once

#include "products/vrnt/VrnGadget.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** Mouse events sent through a panel's window peer, as the window system sends them. */
inline void sendMouse (juce::Component& window, juce::Point<float> point, juce::ModifierKeys mods)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    static juce::int64 time = juce::Time::currentTimeMillis();
    time += 30;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point, mods, juce::MouseInputSource::defaultPressure, 0.0f, time);
}

inline void clickOn (juce::Component& window, juce::Component& target)
{
    const auto point = window.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    sendMouse (window, point, juce::ModifierKeys::leftButtonModifier);
    sendMouse (window, point, {});
}

/** Presses near the knob's centre and drags to each offset from the centre in turn. */
inline void dragKnob (vrnt::VrnGadget& panel, std::initializer_list<juce::Point<int>> offsets)
{
    auto& knob = panel.getBody().getKnob();
    const auto centre = knob.getLocalBounds().getCentre();
    auto at = [&] (juce::Point<int> offset) { return panel.getLocalPoint (&knob, centre + offset).toFloat(); };
    sendMouse (panel, at ({ 0, 1 }), juce::ModifierKeys::leftButtonModifier);
    juce::Point<int> last;
    for (auto offset : offsets)
        sendMouse (panel, at (last = offset), juce::ModifierKeys::leftButtonModifier);
    sendMouse (panel, at (last), {});
}

/** The offset from the knob's centre that points at a position, 60 px out. */
inline juce::Point<int> towards (int index)
{
    const auto angle = (double) index * juce::MathConstants<double>::twoPi / 15.0;
    return { juce::roundToInt (60.0 * std::sin (angle)), juce::roundToInt (-60.0 * std::cos (angle)) };
}
} // namespace ov::test
