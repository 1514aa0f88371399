/*
 * Fills the factory's automation and velocity slots with functions that build the lanes and return
 * them as TrackOverlayView, so a caller can create either without knowing its class. Functions set
 * there earlier are replaced.
 */
#include "products/lmv/curves/CurveLaneViews.h"

#include "products/lmv/curves/automation/AutomationLane.h"
#include "products/lmv/curves/velocity/VelocityLane.h"

namespace lmv
{
void addCurveLaneViews (TrackViewFactory& views)
{
    views.automation = [] (Staff staff, ILumivar& lumivar, LaneContext context) -> std::unique_ptr<TrackOverlayView> {
        return std::make_unique<AutomationLane> (std::move (staff), lumivar, std::move (context));
    };
    views.velocity = [] (Staff staff, ILumivar& lumivar, LaneContext context) -> std::unique_ptr<TrackOverlayView> {
        return std::make_unique<VelocityLane> (std::move (staff), lumivar, std::move (context));
    };
}
} // namespace lmv
