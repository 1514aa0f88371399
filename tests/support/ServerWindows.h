#pragma once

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

    /** What the screen shows in the area, as the server has it. */
    juce::Image capture (juce::Rectangle<int> area) const;

    /** Runs the message loop until the server shows the window where the framework put it (the
        framework's requests may wait in its own connection meanwhile). False after the hang limit. */
    bool waitUntilSettled (juce::Component& window) const;

private:
    unsigned long topLevelOf (juce::Component& window) const;

    ::_XDisplay* display = nullptr;
};
} // namespace ov::test
