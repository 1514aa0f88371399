#pragma once

#include <juce_graphics/juce_graphics.h>

#include <sys/types.h>

namespace ov::test
{
/** A virtual display (Xvfb) of this test process's own, which every process it starts inherits.
    The pointer and the keyboard focus are one per display: on a display shared with other test
    processes, another test moves the pointer a drag reads, or takes the focus a key needs. While
    it lives, DISPLAY names it; the display the process was given stays in OV_SHARED_DISPLAY, and
    its screen size is the given display's. */
class PrivateDisplay
{
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay (const PrivateDisplay&) = delete;
    PrivateDisplay& operator= (const PrivateDisplay&) = delete;

    /** Empty once the display runs; otherwise why there is none (DISPLAY is then left as it was). */
    const juce::String& failure() const noexcept { return whyNot; }

private:
    pid_t server = 0;
    juce::String whyNot;
};

/** Moves the pointer of the display this process was given, as another test process on it does:
    the shared display when this process has one of its own, else its only one. False when there
    is no display to move it on. */
bool movePointerOnSharedDisplay (juce::Point<int> to);
} // namespace ov::test
