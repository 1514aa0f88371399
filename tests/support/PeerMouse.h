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
    display, so another's window may take the focus at any moment: the component's window then asks
    for it back. The framework hands a returning focus to what last held it in that window, which
    is not the component when the focus went before the component held it: so once the messages
    posted before the wait have run (the component's own grab among them), a window holding the
    focus without the component gives it to the component, as a user clicks back into a field. */
bool waitForFocus (juce::Component& component, int timeoutMs = hangLimitMs);
/** One step of that wait, without running messages: asks the display for the window's focus, or,
    the window having it, gives it to the component; true once the component holds it. */
bool askForFocus (juce::Component& component);
/** Before a key through the window's peer, which reaches the component holding the focus: when
    another window took the focus while messages ran, the field gets it back with its caret and
    selection as they were (a returning focus selects the whole text). No message runs between two
    keys, so the focus cannot go meanwhile. False when the focus never came back. */
bool refocusField (juce::TextEditor& field);

/** A window of this process that takes the keyboard focus, as another test process's new window
    on the shared display does. */
struct FocusTakingWindow final : juce::Component
{
    FocusTakingWindow()
    {
        setWantsKeyboardFocus (true);
        setBounds (600, 10, 100, 100);
        addToDesktop (0);
        setVisible (true);
    }

    bool takeFocus() { return waitForFocus (*this); }
};
} // namespace ov::test
