#pragma once

#include "products/lmv/state/CameraState.h"

namespace lmv
{
/** The key editor's view settings (KEY_EDITOR_STATE inside the score's metadata).
    Building the wrapper fills every missing default. */
class KeyEditorState
{
public:
    explicit KeyEditorState (juce::ValueTree keyEditorState);

    juce::ValueTree getTree() const { return tree; }

    /** Drops every stored setting and fills the defaults again, in place, so that views listening
        to the tree follow: a score without stored settings starts from the defaults. */
    void resetToDefaults();

    /** The SNAP_SETTINGS child, created when missing. */
    juce::ValueTree getSnapSettings();
    /** The CAMERA_STATE child, created when missing. */
    CameraState getCameraState();

private:
    void fillDefaults();
    juce::ValueTree getOrCreateChild (const juce::Identifier& type);

    juce::ValueTree tree;
};
} // namespace lmv
