#pragma once

#include "products/lmv/model/Score.h"

namespace lmv
{
/** What every timeline lane receives: the score and the editor's camera (zoom, scroll) and snap
    settings trees. A plain value; copies share the trees, so a change made through one is seen
    by all. */
struct LaneContext
{
    LaneContext (Score score, juce::ValueTree cameraState, juce::ValueTree snapSettings);

    Score score;
    juce::ValueTree cameraState;
    juce::ValueTree snapSettings;
};
} // namespace lmv
