#pragma once

#include "products/lmv/curves/tempo/TempoCurveLoadingOverlay.h"
#include "products/lmv/curves/tempo/TempoHeader.h"
#include "products/lmv/curves/tempo/TempoLane.h"
#include "products/lmv/curves/tempo/TempoTool.h"

namespace lmv
{
class ILumivar;

/** The key editor's tempo strip: the header with the tempo controls on the left, the tempo lane
    and its tool on the right, and a "Loading tempo..." cover while the curve is fetched. */
class TempoTray : public juce::Component
{
public:
    static constexpr int headerWidth = 100;

    TempoTray (juce::ValueTree curve, LaneContext laneContext, ILumivar& product, LmvTempoState tempoState);

    /** Shows or hides the loading cover, in front of everything. */
    void setLoading (bool loading);
    bool isLoading() const { return overlay != nullptr && overlay->isVisible(); }

    void resized() override;

    TempoHeader& getHeader() { return header; }
    TempoLane& getLane() { return lane; }
    TempoTool& getTool() { return tool; }

private:
    LmvTempoState tempoState;
    TempoHeader header;
    TempoLane lane;
    TempoTool tool;
    juce::ValueTree curve;
    std::unique_ptr<TempoCurveLoadingOverlay> overlay;
};
} // namespace lmv
