/*
 * Builds a velocity lane and its tool, connects each to the other and lets the lane fill the
 * component.
 */
#include "products/lmv/curves/velocity/VelCon.h"

namespace lmv::ve
{
VelCon::VelCon (Staff staffToShow, ILumivar& lumivar, LaneContext context)
    : staff (std::move (staffToShow)),
      lane (std::make_unique<VelLane> (staff, std::move (context), lumivar)),
      tool (std::make_unique<VelLaneTool> (*lane, lumivar))
{
    lane->setTool (tool.get());
    tool->attachTo (*lane);
    addAndMakeVisible (*lane);
}

VelCon::~VelCon()
{
    // The tool was built on the lane, so it is destroyed while the lane still exists.
    tool.reset();
    lane.reset();
}

void VelCon::resized() { lane->setBounds (getLocalBounds()); }
} // namespace lmv::ve
