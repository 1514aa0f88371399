#pragma once

#include <juce_core/juce_core.h>

namespace ov::test
{
/** Import content as one line per staff, "<index>: ticks/pitch/duration/velocity/bar/position/voice ...",
    then "total <totalTicks>"; for comparing whole imports at a glance. */
juce::String importContentText (const juce::var& content);
} // namespace ov::test
