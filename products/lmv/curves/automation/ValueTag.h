#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** The small value tags of the curve and velocity lanes: placed centred on an x, 16 px above a
    level (below it where that would leave the lane), pushed inside the lane. */
namespace valueTag
{
constexpr float height = 16.0f;

juce::Rectangle<float> bounds (const juce::Component& lane, float centreX, float width, float level);
/** A rounded face with the text centred in the tag font, shortened with an ellipsis. */
void paint (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour face, juce::Colour textColour, const juce::String& text);
} // namespace valueTag
} // namespace lmv
