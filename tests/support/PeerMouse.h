#pragma once

#include "HangLimit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ov::test
{
/** One mouse event at a point of a window (in the window's own coordinates), sent through its peer
    as the window system sends it; each event comes 30 ms after the one before. */
void sendThroughPeer (juce::Component& window, juce::Point<float> at, juce::ModifierKeys mods);
/** One mouse event at a point of a component, through the peer of the window that holds it. */
void sendMouseAt (juce::Component& target, juce::Point<int> local, juce::ModifierKeys mods);
/** A left press and release at a point of a component (its centre when none is given), through
    the peer of the window that holds it. */
void clickThroughPeer (juce::Component& target, std::optional<juce::Point<int>> local = std::nullopt);
/** A left press held as a hand holds it: the press, the message loop running for holdMs, then the
    release. The window system hands the release to the window that took the press only while that
    window is still shown: when the press closed or hid it, the release reaches no window. */
void holdThroughPeer (juce::Component& target, std::optional<juce::Point<int>> local = std::nullopt, int holdMs = 120);
/** One wheel step at a point of a component, through the peer of the window that holds it, after
    a move there, with the keys held (the framework reads them from the current modifiers). */
void wheelThroughPeer (juce::Component& target, juce::Point<int> local, float deltaY, juce::ModifierKeys keys = {});
/** Pumps the message loop until the component holds the keyboard focus. Test processes share one
    display, so another's new window may take the focus at any moment: the component's window then
    asks for it back, and the framework returns it to the component that last held it in there, as
    when a user comes back to the window. */
bool waitForFocus (juce::Component& component, int timeoutMs = hangLimitMs);
} // namespace ov::test
