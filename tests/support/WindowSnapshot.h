#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::test
{
/** Two windows rendered together as they stand on the screen (a panel and its drawer, which is a
    window of its own). */
juce::Image snapshotSideBySide (juce::Component& first, juce::Component& second);
} // namespace ov::test
