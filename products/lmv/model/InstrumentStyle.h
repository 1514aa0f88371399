#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace lmv
{
/** One row of the built-in instrument table. */
struct InstrumentStyle
{
    /** One host instrument type id or several joined by commas; none for rows matched only by name. */
    std::optional<juce::String> typeIds;
    bool isFallback = false;
    juce::Colour colour;
    juce::String initials;
    std::optional<int> icon;
    /** Display names joined by commas, used as aliases when matching by name. */
    juce::String names;
};
} // namespace lmv
