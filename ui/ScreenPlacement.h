#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gfx
{
/** Where a window with these screen bounds goes to lie on a display the user has: moved into the
    user area of the display it covers most (or the nearest, when it covers none), keeping its
    size. A window larger than that area shows its top-left corner, where its title and close
    button are. */
juce::Point<int> placeOnScreen (juce::Rectangle<int> bounds);
} // namespace gfx
