#include "products/lmv/state/CameraState.h"

#include "products/lmv/state/StateIds.h"

namespace lmv
{
CameraState::CameraState() : tree (stateids::cameraState) {}

CameraState::CameraState (juce::ValueTree cameraState) : tree (std::move (cameraState)) {}
} // namespace lmv
