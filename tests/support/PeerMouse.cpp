#include "PeerMouse.h"

#include <gtest/gtest.h>

namespace ov::test
{
void sendThroughPeer (juce::Component& window, juce::Point<float> at, juce::ModifierKeys mods)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr) << "the window is not on the desktop";
    // One clock for every test's events, so no two are ever out of order.
    static juce::int64 time = juce::Time::currentTimeMillis();
    time += 30;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods, juce::MouseInputSource::defaultPressure, 0.0f, time);
}

void sendMouseAt (juce::Component& target, juce::Point<int> local, juce::ModifierKeys mods)
{
    auto* window = target.getTopLevelComponent();
    sendThroughPeer (*window, window->getLocalPoint (&target, local).toFloat(), mods);
}

void clickThroughPeer (juce::Component& target, std::optional<juce::Point<int>> local)
{
    const auto at = local.value_or (target.getLocalBounds().getCentre());
    sendMouseAt (target, at, juce::ModifierKeys::leftButtonModifier);
    sendMouseAt (target, at, {});
}
} // namespace ov::test
