#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
/** One entry of a drop-down selector. */
struct ComboItem
{
    juce::String id;
    juce::String label;
};
} // namespace ui
