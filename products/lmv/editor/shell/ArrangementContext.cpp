/*
 * Builds the arrangement's context; the lane context reads the score and arrangementState members,
 * not the moved-from parameters, so both must stay declared before laneContext.
 */
#include "products/lmv/editor/shell/ArrangementContext.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
ArrangementContext::ArrangementContext (Score s, juce::ValueTree state, TrackStyleSvc* styles)
    : score (std::move (s)),
      arrangementState (std::move (state)),
      laneContext (score,
                   arrangementState.getOrCreateChildWithName (sid::CAMERA_STATE, nullptr),
                   arrangementState.getOrCreateChildWithName (sid::SNAP_SETTINGS, nullptr)),
      trackStyles (styles)
{
}
} // namespace lmv
