/*
 * Computes where a value tag sits inside its lane and draws it.
 */
#include "products/lmv/curves/automation/ValueTag.h"

#include "products/lmv/editor/lanes/RoundEven.h"
#include "ui/Fonts.h"

namespace lmv::valueTag
{
juce::Rectangle<float> bounds (const juce::Component& lane, float centreX, float width, float level)
{
    const float laneWidth = (float) lane.getWidth();
    const float laneHeight = (float) lane.getHeight();
    const int w = roundEven (width);
    const int x = roundEven (centreX - width / 2.0f);
    const int above = roundEven (level - height);
    // With a height of 16, level 40 puts the top at 24; level 10 would give -6, so the tag goes
    // below, at 26.
    const int y = above < 0 ? roundEven (level + height) : above;
    // The upper limits are held at 0 or more, as jlimit needs an ordered range; a tag larger than
    // the lane shrinks to it.
    return { juce::jlimit (0.0f, std::max (0.0f, laneWidth - (float) w), (float) x),
             juce::jlimit (0.0f, std::max (0.0f, laneHeight - height), (float) y),
             std::min ((float) w, laneWidth), std::min (height, laneHeight) };
}

void paint (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour face, juce::Colour textColour, const juce::String& text)
{
    g.setColour (face);
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (textColour);
    g.setFont (gfx::getFont (13));
    g.drawText (text, area, juce::Justification::centred, true);
}
} // namespace lmv::valueTag
