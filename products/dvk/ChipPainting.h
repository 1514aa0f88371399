#pragma once

#include "products/dvk/IChipContainerWidget.h"

namespace dvk
{
constexpr juce::uint32 importChipColour = 0xff76a172;

/** A chip's face: filled, the container's thumbnail inset by a pixel, a rounded border. */
void paintChipFace (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, juce::Colour border,
                    const IChipContainerWidget& container);
} // namespace dvk
