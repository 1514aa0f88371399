/*
 * Supplies the piano roll tests with a port, its grid and a tool that records mouse calls, all
 * working on the score of the base fixture.
 */
#pragma once

#include "ScoreFixture.h"

#include "products/lmv/editor/roll/PianoRollKeyboard.h"
#include "products/lmv/editor/roll/RollPort.h"
#include "products/lmv/model/SelectionSvc.h"
#include "products/lmv/model/TrackStyleSvc.h"

#include <memory>

namespace ov::test
{
/** A tool that keeps what the canvas hands it. */
struct RecordingTool : lmv::Tool
{
    // The hit is copied, so the record does not depend on the caller's object.
    void mouseDown (const juce::MouseEvent&, void* hit) override { downs.push_back (*static_cast<lmv::LaneHit*> (hit)); }
    void mouseDrag (const juce::MouseEvent&) override { ++drags; }
    void mouseUp (const juce::MouseEvent&) override { ++ups; }
    std::vector<lmv::LaneHit> downs;
    int drags = 0, ups = 0;
};

/** A staff's piano roll over a score of 4/4 bars, with its keyboard. */
struct RollFixture : ScoreFixture
{
    explicit RollFixture (int bars = 8) : ScoreFixture (bars) {}

    lmv::roll::RollPort& makePort (int width, int height)
    {
        // A second call destroys the earlier port, so references to it or its grid become invalid.
        port = std::make_unique<lmv::roll::RollPort> (staff(), selection, context.laneContext, &tool, styles);
        port->setSize (width, height);
        return *port;
    }
    // Needs makePort first; until then port is null.
    lmv::roll::RollGrid& grid() { return port->getGrid(); }

    lmv::SelectionSvc selection { score };
    lmv::TrackStyleSvc styles;
    RecordingTool tool;
    // Declared last, so it is destroyed before the selection, styles and tool it was given.
    std::unique_ptr<lmv::roll::RollPort> port;
};
} // namespace ov::test
