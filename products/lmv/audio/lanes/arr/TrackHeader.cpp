/*
 * Paints a staff's name over its track colour. Both are looked up on each paint and not cached, so
 * a repaint is enough to show a change.
 */
#include "products/lmv/audio/lanes/arr/TrackHeader.h"

#include "products/lmv/model/TrackStyleSvc.h"
#include "ui/Fonts.h"

namespace lmv::arr
{
namespace
{
constexpr int nameFont = 14;
}

TrackHeader::TrackHeader (Staff staffToShow, TrackStyleSvc* trackStyles) : staff (std::move (staffToShow)), styles (trackStyles) {}

void TrackHeader::paint (juce::Graphics& g)
{
    // At 35% opacity the column's background shows through.
    g.fillAll (styles->getStyle (staff).colour.withAlpha (0.35f));
    g.setColour (juce::Colours::white);
    gfx::setFont (g, nameFont);
    g.drawText (staff.getName(), getLocalBounds().reduced (4), juce::Justification::topLeft, false);
}
} // namespace lmv::arr
