/*
 * Supplies the header column's background and the row that StaffRowsArea asks for per new staff.
 */
#include "products/lmv/audio/lanes/HeadersArea.h"

namespace lmv
{
// rebuild() calls makeRow(), which is still pure virtual during the base constructor, so it runs
// here.
HeadersArea::HeadersArea (ArrangementContext arrangement) : StaffRowsArea (std::move (arrangement)) { rebuild(); }

void HeadersArea::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff2a3a4a)); }

std::unique_ptr<arr::TrackHeader> HeadersArea::makeRow (const Staff& staff)
{
    return std::make_unique<arr::TrackHeader> (staff, context.trackStyles);
}
} // namespace lmv
