#pragma once

#include <juce_core/juce_core.h>

namespace ivt::colours
{
inline constexpr juce::uint32 main = 0xff111111, shade = 0xff000000;
/** The frame bars and every title and label of the panel. */
inline constexpr juce::uint32 frame = 0xfffff0d6;
} // namespace ivt::colours
