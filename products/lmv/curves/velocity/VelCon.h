#pragma once

#include "products/lmv/curves/velocity/VelLane.h"
#include "products/lmv/curves/velocity/VelLaneTool.h"

namespace lmv::ve
{
/** The velocity lane of a staff and its tool. */
class VelCon final : public juce::Component
{
public:
    VelCon (Staff staff, ILumivar& lumivar, LaneContext context);
    ~VelCon() override;

    VelLane& getLane() { return *lane; }
    VelLaneTool& getTool() { return *tool; }
    void resized() override;

private:
    Staff staff;
    std::unique_ptr<VelLane> lane;
    std::unique_ptr<VelLaneTool> tool;
};
} // namespace lmv::ve
