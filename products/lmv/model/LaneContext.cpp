/*
 * Moves the score and both trees, taken by value, into the context.
 */
#include "products/lmv/model/LaneContext.h"

namespace lmv
{
LaneContext::LaneContext (Score s, juce::ValueTree camera, juce::ValueTree snap)
    : score (std::move (s)), cameraState (std::move (camera)), snapSettings (std::move (snap))
{
}
} // namespace lmv
