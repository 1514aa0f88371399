#pragma once

#include "PeerMouse.h"
#include "products/vrnt/VrnGadget.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** Presses near the knob's centre and drags to each offset from the centre in turn. */
inline void dragKnob (vrnt::VrnGadget& panel, std::initializer_list<juce::Point<int>> offsets)
{
    auto& knob = panel.getBody().getKnob();
    const auto centre = knob.getLocalBounds().getCentre();
    auto at = [&] (juce::Point<int> offset) { return panel.getLocalPoint (&knob, centre + offset).toFloat(); };
    sendThroughPeer (panel, at ({ 0, 1 }), juce::ModifierKeys::leftButtonModifier);
    juce::Point<int> last;
    for (auto offset : offsets)
        sendThroughPeer (panel, at (last = offset), juce::ModifierKeys::leftButtonModifier);
    sendThroughPeer (panel, at (last), {});
}

/** The offset from the knob's centre that points at a position, 60 px out. */
inline juce::Point<int> towards (int index)
{
    const auto angle = (double) index * juce::MathConstants<double>::twoPi / 15.0;
    return { juce::roundToInt (60.0 * std::sin (angle)), juce::roundToInt (-60.0 * std::cos (angle)) };
}
} // namespace ov::test
