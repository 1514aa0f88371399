#pragma once

#include "products/lmv/editor/roll/RollPort.h"

namespace lmv
{
class ILumivar;

/** The piano roll of a staff track: its viewport fills the lane. */
class PianoRollLane : public juce::Component
{
public:
    /** The product's selection service, the tool and the styles must outlive the lane. */
    PianoRollLane (Staff staff, ILumivar& lumivar, LaneContext context, Tool* tool, TrackStyleSvc& styles);

    roll::RollPort& getPort() { return port; }
    void resized() override;

private:
    roll::RollPort port;
};
} // namespace lmv
