/*
 * Supplies the lane column's background and a ClipLane for each staff that StaffRowsArea finds
 * without a row.
 */
#include "products/lmv/audio/lanes/LanesArea.h"

namespace lmv
{
// The first rows are made here because the base constructor cannot reach this class's makeRow().
LanesArea::LanesArea (ArrangementContext arrangement) : StaffRowsArea (std::move (arrangement)) { rebuild(); }

void LanesArea::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff3a2a2a)); }

std::unique_ptr<ClipLane> LanesArea::makeRow (const Staff& staff)
{
    return std::make_unique<ClipLane> (context.laneContext, staff, context.trackStyles);
}
} // namespace lmv
