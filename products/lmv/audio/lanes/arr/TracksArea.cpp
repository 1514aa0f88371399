/*
 * Splits its width between the header and lane columns, which are built from the same context.
 */
#include "products/lmv/audio/lanes/arr/TracksArea.h"

namespace lmv::arr
{
TracksArea::TracksArea (ArrangementContext arrangement) : context (std::move (arrangement)), headers (context), lanes (context)
{
    addAndMakeVisible (headers);
    addAndMakeVisible (lanes);
}

void TracksArea::resized()
{
    auto area = getLocalBounds();
    // removeFromLeft() also shrinks area, so a width of 300 gives 100 and 200, and a width of 80
    // gives 80 and 0.
    headers.setBounds (area.removeFromLeft (std::min (getWidth(), headersWidth)));
    lanes.setBounds (area);
}
} // namespace lmv::arr
