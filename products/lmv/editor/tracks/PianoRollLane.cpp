/*
 * Builds the roll's viewport on the product's selection service, which must already exist as it is
 * dereferenced here, and keeps it at the lane's size.
 */
#include "products/lmv/editor/tracks/PianoRollLane.h"

#include "products/lmv/model/ILumivar.h"

namespace lmv
{
PianoRollLane::PianoRollLane (Staff staff, ILumivar& lumivar, LaneContext context, Tool* tool, TrackStyleSvc& styles)
    : port (std::move (staff), *lumivar.getSelectionSvc(), std::move (context), tool, styles)
{
    addAndMakeVisible (port);
}

void PianoRollLane::resized()
{
    port.setBounds (getLocalBounds());
}
} // namespace lmv
