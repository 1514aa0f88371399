/*
 * Drives a component through its window's peer: points in the component's coordinates become
 * window coordinates, and button and move events end in sendThroughPeer, while the wheel step goes
 * to the peer directly. Both kinds take their time from one shared counter. The focus functions
 * build on one another: refocusField calls waitForFocus, which repeats askForFocus until the
 * component has the focus or the time runs out.
 */
#include "PeerMouse.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
/** One clock for every test's events, so no two are ever out of order. */
juce::int64 nextEventTime()
{
    // Read from the real clock once, at the first event; after that it only counts up, so a press
    // at T + 30 has its release at T + 60 however long the code between them took.
    static juce::int64 time = juce::Time::currentTimeMillis();
    time += 30;
    return time;
}
} // namespace

void sendThroughPeer (juce::Component& window, juce::Point<float> at, juce::ModifierKeys mods)
{
    auto* peer = window.getPeer();
    // A failed assertion returns from this function alone, so callers carry on to their next
    // event.
    ASSERT_NE (peer, nullptr) << "the window is not on the desktop";
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods, juce::MouseInputSource::defaultPressure, 0.0f,
                            nextEventTime());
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

void holdThroughPeer (juce::Component& target, std::optional<juce::Point<int>> local, int holdMs)
{
    const auto at = local.value_or (target.getLocalBounds().getCentre());
    juce::Component::SafePointer<juce::Component> window (target.getTopLevelComponent());
    // Worked out before the press, which may delete the target; the release below uses this point
    // and the window's SafePointer, never the target.
    const auto inWindow = window->getLocalPoint (&target, at).toFloat();
    sendThroughPeer (*window, inWindow, juce::ModifierKeys::leftButtonModifier);
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) holdMs;
    while (juce::Time::getMillisecondCounter() < until)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    if (window != nullptr && window->isShowing())
        sendThroughPeer (*window, inWindow, {});
}

void wheelThroughPeer (juce::Component& target, juce::Point<int> local, float deltaY, juce::ModifierKeys keys)
{
    sendMouseAt (target, local, keys);
    auto* window = target.getTopLevelComponent();
    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr) << "the window is not on the desktop";
    // The modifiers are global to the process, so they are put back after the step, or later
    // events would see these keys held.
    const auto held = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = keys;
    peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, window->getLocalPoint (&target, local).toFloat(),
                            nextEventTime(), { 0.0f, deltaY, false, false, false });
    juce::ModifierKeys::currentModifiers = held;
}

bool askForFocus (juce::Component& component)
{
    auto* peer = component.getPeer();
    // One request per call: the component's turn comes on a later call, once the peer reports the
    // focus.
    if (peer != nullptr && ! peer->isFocused())
        peer->grabFocus();
    else if (peer != nullptr && ! component.hasKeyboardFocus (false))
        component.grabKeyboardFocus();
    return component.hasKeyboardFocus (false);
}

bool waitForFocus (juce::Component& component, int timeoutMs)
{
    // The component's own deferred grab (a field shown by a click) goes first.
    if (! component.hasKeyboardFocus (false))
        runPostedMessages (1, timeoutMs);
    return runUntil ([&component] { return askForFocus (component); }, timeoutMs);
}

bool refocusField (juce::TextEditor& field)
{
    if (field.hasKeyboardFocus (false))
        return true;
    // Read before the wait, since regaining the focus changes both.
    const auto caret = field.getCaretPosition();
    const auto selected = field.getHighlightedRegion();
    if (! waitForFocus (field))
        return false;
    if (selected.isEmpty())
        field.setCaretPosition (caret);
    else
        field.setHighlightedRegion (selected);
    return true;
}
} // namespace ov::test
