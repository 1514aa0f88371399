#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lmv
{
/** Scissors on a transparent size x size image (drawn on a 30-pixel design): blades filled and
    handles outlined in b, both edged in c. */
juce::Image drawScissorsImage (int size, juce::Colour b, juce::Colour c);
} // namespace lmv
