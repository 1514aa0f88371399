/*
 * Supplies the three-segment choice with the line type property, its text codecs and one picture
 * per segment. The base class handles presses and state changes; the code here only paints, using
 * the segment index both as line type and as picture index.
 */
#include "products/cvn/CvnLineTypeWidget.h"

#include "products/cvn/CvnIds.h"
#include "products/cvn/CvnOptionCodecs.h"
#include "products/cvn/CvnUiParts.h"

namespace cvn
{
CvnLineTypeWidget::CvnLineTypeWidget (juce::ValueTree stateTree)
    : CvnSegmentedChoice (std::move (stateTree), ids::lineType, 3, lineTypeToString, lineTypeFromString),
      pictures { lineStyleImage (0), lineStyleImage (1), lineStyleImage (2) }
{
}

void CvnLineTypeWidget::paintSegment (juce::Graphics& g, int index, juce::Rectangle<int> area)
{
    // The glissando picture is larger and wants less margin.
    const int inset = index == 2 ? 2 : 8;
    const auto target = area.reduced (inset);
    juce::Graphics::ScopedSaveState saved (g);
    // With fillDestination the picture covers the whole target and may stick out on one axis, so
    // the clip cuts off the excess. The saved state lifts the clip again on return.
    g.reduceClipRegion (target);
    g.drawImage (pictures[index], target.toFloat(), juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination);
}
} // namespace cvn
