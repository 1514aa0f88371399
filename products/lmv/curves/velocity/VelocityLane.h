#pragma once

#include "products/lmv/curves/velocity/VelCon.h"
#include "products/lmv/editor/tracks/TrackOverlayView.h"

namespace lmv
{
/** A staff's velocity lane in its track row. */
class VelocityLane final : public TrackOverlayView
{
public:
    VelocityLane (Staff staff, ILumivar& lumivar, LaneContext context);

    ve::VelCon& getContainer() { return container; }
    void resized() override { container.setBounds (getLocalBounds()); }

private:
    ve::VelCon container;
};
} // namespace lmv
