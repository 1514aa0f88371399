#pragma once

#include "products/lmv/model/LaneContext.h"

namespace lmv
{
class TrackStyleSvc;

/** What the key-editor window, its hub and the key editor receive: the score, the key editor's
    state tree inside the score's metadata, the lane context built from it and the track styles.
    A plain value; copies share the trees. */
struct KeyEditorContext
{
    /** Creates SCORE_META_DATA, KEY_EDITOR_STATE (with its defaults), SNAP_SETTINGS and
        CAMERA_STATE in the score when missing. The service is not owned. */
    KeyEditorContext (Score score, TrackStyleSvc* trackStyles);

    Score score;
    juce::ValueTree keyEditorState;
    LaneContext laneContext;
    TrackStyleSvc* trackStyles = nullptr;
};
} // namespace lmv
