/*
 * Draws a four-way beam choice, where segment index 0 to 3 stands for 2 to 5 beams, each shown as
 * bars on a stem.
 */
#include "products/cvn/CvnBeamsWidget.h"

#include "products/cvn/CvnIds.h"
#include "products/cvn/CvnOptionCodecs.h"

namespace cvn
{
CvnBeamsWidget::CvnBeamsWidget (juce::ValueTree stateTree)
    : CvnSegmentedChoice (std::move (stateTree), ids::beams, 4, beamsToString, beamsFromString)
{
}

std::vector<juce::Rectangle<float>> CvnBeamsWidget::beamRects (int count, int segmentWidth)
{
    const auto x0 = (float) ((segmentWidth - 10) / 2);
    // Five beams are thinner and closer so that they fill the height of four: the last bar ends at
    // 27 either way (5 + 19 + 3 and 5 + 18 + 4).
    const float thickness = count == 5 ? 3.0f : 4.0f, pitch = count == 5 ? thickness + 1.75f : thickness + 2.0f;
    std::vector<juce::Rectangle<float>> beams;
    for (int i = 0; i < count; ++i)
        beams.emplace_back (x0, 5.0f + pitch * (float) i, 10.0f, thickness);
    return beams;
}

void CvnBeamsWidget::paintSegment (juce::Graphics& g, int index, juce::Rectangle<int> area)
{
    g.setColour (juce::Colours::black);
    for (const auto& beam : beamRects (index + 2, area.getWidth()))
        g.fillRect (beam);
    g.fillRect ((float) ((area.getWidth() - 10) / 2), 5.0f, 1.0f, 48.0f);
}
} // namespace cvn
