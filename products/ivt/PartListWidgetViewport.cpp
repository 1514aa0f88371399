/*
 * Scrolls the part list vertically and fits its width to the visible area.
 */
#include "products/ivt/PartListWidgetViewport.h"

namespace ivt
{
PartListWidgetViewport::PartListWidgetViewport (ScoreState scoreState, IProductActionSender& sender, PathOpener opener)
    : list (std::move (scoreState), sender, std::move (opener))
{
    setScrollBarsShown (true, false);
    // The list is a member, so the viewport is told not to delete it.
    setViewedComponent (&list, false);
}

void PartListWidgetViewport::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}

void PartListWidgetViewport::resized()
{
    juce::Viewport::resized();
    // The base class has updated the visible area by now.
    list.setSize (getMaximumVisibleWidth(), PartListWidget::rowHeight * list.getNumRows());
}
} // namespace ivt
