#pragma once

#include "products/lmv/model/LaneContext.h"

namespace lmv
{
class TrackStyleSvc;

/** What the arrangement window and every part of its view receive: the score, the arrangement's
    own state tree (ARRANGEMENT_STATE of the product state, so its camera is saved with the product
    and not with the score), the lane context over that state's camera and snap settings, and the
    track styles. A plain value; copies share the trees. */
struct ArrangementContext
{
    /** Creates CAMERA_STATE and SNAP_SETTINGS in the state when missing. The service is not owned. */
    ArrangementContext (Score score, juce::ValueTree arrangementState, TrackStyleSvc* trackStyles);

    Score score;
    juce::ValueTree arrangementState;
    LaneContext laneContext;
    TrackStyleSvc* trackStyles = nullptr;
};
} // namespace lmv
