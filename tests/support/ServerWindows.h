#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

struct _XDisplay; // Xlib's display, whose header would bring its macros to every includer

namespace ov::test
{
/** What the X server itself holds of this process's windows, read over a connection of the test's
    own: not the framework's lists, which say what the kit asked for, but what the user sees. */
class ServerWindows
{
public:
    ServerWindows();
    ~ServerWindows();
    ServerWindows (const ServerWindows&) = delete;
    ServerWindows& operator= (const ServerWindows&) = delete;

    bool isOpen() const noexcept { return display != nullptr; }

    /** The screen as the server has it. */
    juce::Rectangle<int> screenArea() const;
    /** The window's place and size on the screen: its own geometry at its origin in the root. */
    juce::Rectangle<int> geometryOf (juce::Component& window) const;
    /** Shown on the screen (mapped, and its parents too). */
    bool isViewable (juce::Component& window) const;
    /** The window's top-level among the root's children, counted from the bottom of the stack:
        a window lies above every window with a lower number. -1 when it is not there. */
    int stackingIndexOf (juce::Component& window) const;

    /** The names of the atoms a property of the window holds (the window type, the state, the
        actions a window manager allows); empty when the window lacks it. */
    juce::StringArray atomsOf (juce::Component& window, const char* property) const;
    /** The window that the window is transient for; 0 when none. */
    unsigned long transientForOf (juce::Component& window) const;

    /** A left press and release at a point of the screen through the server's test extension, as
        a hand gives it: a window manager sees it first, then the window under the pointer. Returns
        once the framework has had the press and the release. False when the server lacks the extension. */
    [[nodiscard]] bool clickAt (juce::Point<int> onScreen) const;

    /** Asks the window manager to minimise the window, as its title bar's button or a key does
        (the client message ICCCM names). */
    void askToMinimise (juce::Component& window) const;
    /** Minimised (iconic) as the window's own state property says. */
    bool isMinimised (juce::Component& window) const;

    /** What the screen shows in the area, as the server has it. */
    juce::Image capture (juce::Rectangle<int> area) const;

    /** Runs the message loop until the server shows the window where the framework put it (the
        framework's requests may wait in its own connection meanwhile). Fails after the hang limit,
        naming where each put it. */
    ::testing::AssertionResult waitUntilSettled (juce::Component& window) const;

private:
    unsigned long topLevelOf (juce::Component& window) const;

    ::_XDisplay* display = nullptr;
};
} // namespace ov::test
