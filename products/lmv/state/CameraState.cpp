/*
 * Wraps either a new CAMERA_STATE tree or the caller's, without filling in any properties.
 */
#include "products/lmv/state/CameraState.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
CameraState::CameraState() : tree (sid::CAMERA_STATE) {}

CameraState::CameraState (juce::ValueTree cameraState) : tree (std::move (cameraState)) {}
} // namespace lmv
