#pragma once

#include "products/lmv/curves/automation/AuCon.h"
#include "products/lmv/editor/tracks/TrackOverlayView.h"

namespace lmv
{
/** A staff's automation lane in its track row: the container of its controller lanes. */
class AutomationLane final : public TrackOverlayView
{
public:
    AutomationLane (Staff staff, ILumivar& lumivar, LaneContext context);

    au::AuCon& getContainer() { return *container; }
    void showControl (int tabIndex) override { container->showControl (tabIndex); }
    void resized() override;

private:
    std::unique_ptr<au::AuCon> container;
};
} // namespace lmv
