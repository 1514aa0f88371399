#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::test
{
/** Keys typed into the window that holds a component, through its peer as the window system
    sends them; the window passes them to the component with the keyboard focus. */
inline void typeThroughPeer (juce::Component& inWindow, const juce::String& text)
{
    for (auto c : text)
        inWindow.getPeer()->handleKeyPress (juce::KeyPress (0, {}, c));
}

inline void pressKeyThroughPeer (juce::Component& inWindow, int keyCode)
{
    inWindow.getPeer()->handleKeyPress (juce::KeyPress (keyCode));
}
} // namespace ov::test
