#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** A handle on a CAMERA_STATE tree: the horizontal zoom "zoomX" and scroll "scrollX" of the
    lanes' time axis. Copies share the tree. */
class CameraState
{
public:
    /** A new CAMERA_STATE tree attached to no parent. */
    CameraState();
    explicit CameraState (juce::ValueTree cameraState);

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
