// The automation and velocity lanes as the overlays of a staff's track lane.
#include "LaneFixture.h"

#include "products/lmv/curves/CurveLaneViews.h"
#include "products/lmv/curves/automation/AutomationLane.h"
#include "products/lmv/curves/velocity/VelocityLane.h"
#include "products/lmv/editor/tracks/TrackLane.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
TEST (TrackOverlay, StaffMetadataChoosesTheLaneAndTheTab)
{
    ov::test::LaneFixture f;
    lmv::TrackViewFactory views;
    // The row is given this factory for its overlays, so the curve lanes are registered before it
    // is built. If an overlay had another type, its cast below would give null and the assertions
    // would end the test.
    lmv::addCurveLaneViews (views);
    lmv::TrackStyleSvc styles;
    auto staff = f.staffWithId (1);
    lmv::TrackLane row (staff.getTree().getParent(), f.lumivar, f.context.laneContext, nullptr, styles, views);
    row.setSize (640, 200);
    auto* automation = dynamic_cast<lmv::AutomationLane*> (row.getAutomationLane());
    auto* velocity = dynamic_cast<lmv::VelocityLane*> (row.getVelocityLane());
    ASSERT_NE (automation, nullptr);
    ASSERT_NE (velocity, nullptr);

    auto meta = staff.getMetaData();
    // The metadata holds a controller number, while the container counts tabs: controller 10 is
    // PAN, the built-in tab 4.
    meta.setProperty (lmv::sid::automationLaneControl, 10, nullptr);
    // ValueTree tells its listeners during setProperty, so the lanes can be checked without
    // running the message loop.
    meta.setProperty (lmv::sid::showLane, "Automation", nullptr);
    EXPECT_TRUE (automation->isVisible());
    EXPECT_FALSE (velocity->isVisible());
    EXPECT_EQ (automation->getContainer().getShownTab(), 4);
    EXPECT_TRUE (automation->getContainer().getLane (4)->isVisible());

    // Naming the other lane is enough to swap them; nothing has to hide the automation lane first.
    meta.setProperty (lmv::sid::showLane, "Velocity", nullptr);
    EXPECT_FALSE (automation->isVisible());
    EXPECT_TRUE (velocity->isVisible());
}
} // namespace
