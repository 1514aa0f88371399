#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** The cursor of a curve or velocity tool by kind: 4 and 5 drawing, 6 erasing, 8 the pointing
    hand, anything else the normal arrow. Drawn from the system's own cursors. */
juce::MouseCursor curveToolCursor (int kind);
} // namespace lmv
