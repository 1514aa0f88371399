#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace lmv
{
/** How a staff track's header is drawn: background colour, initials and an optional icon id (0..40). */
struct TrackStyle
{
    juce::Colour colour;
    juce::String initials;
    std::optional<int> icon;
};
} // namespace lmv
