#include "products/lmv/state/KeyEditorState.h"

#include "products/lmv/state/EditorValueTexts.h"
#include "products/lmv/state/QuantizeValue.h"
#include "products/lmv/state/StateIds.h"

namespace lmv
{
KeyEditorState::KeyEditorState (juce::ValueTree keyEditorState) : tree (std::move (keyEditorState))
{
    if (! tree.isValid())
        return;
    stateids::setIfMissing (tree, stateids::openNearMouse, true);
    stateids::setIfMissing (tree, stateids::activeTool, editToolToString (editToolPointer));
    auto snap = getSnapSettings();
    stateids::setIfMissing (snap, stateids::enabled, false);
    stateids::setIfMissing (snap, stateids::quantizeValue, QuantizeValue().toString());
}

juce::ValueTree KeyEditorState::getSnapSettings()
{
    return getOrCreateChild (stateids::snapSettings);
}

CameraState KeyEditorState::getCameraState()
{
    return CameraState (getOrCreateChild (stateids::cameraState));
}

juce::ValueTree KeyEditorState::getOrCreateChild (const juce::Identifier& type)
{
    return tree.getOrCreateChildWithName (type, nullptr);
}
} // namespace lmv
