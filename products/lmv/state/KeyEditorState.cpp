/*
 * Wraps the key editor's settings tree and fills in its defaults, both on construction and after a
 * reset. Changes go straight into the shared tree without an undo manager.
 */
#include "products/lmv/state/KeyEditorState.h"

#include "products/lmv/state/EditorValueTexts.h"
#include "products/lmv/state/QuantizeValue.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/state/TreeDefaults.h"

namespace lmv
{
KeyEditorState::KeyEditorState (juce::ValueTree keyEditorState) : tree (std::move (keyEditorState))
{
    if (tree.isValid())
        fillDefaults();
}

void KeyEditorState::resetToDefaults()
{
    if (! tree.isValid())
        return;
    tree.removeAllProperties (nullptr);
    // The children are emptied rather than removed, so handles and listeners on them stay
    // attached.
    for (auto child : tree)
        child.removeAllProperties (nullptr);
    fillDefaults();
}

void KeyEditorState::fillDefaults()
{
    setIfMissing (tree, sid::openNearMouse, true);
    setIfMissing (tree, sid::activeTool, editToolToString (editToolPointer));
    auto snap = getSnapSettings();
    setIfMissing (snap, sid::enabled, false);
    // The camera child gets no defaults here, so after a reset its zoom and scroll properties are
    // absent.
    setIfMissing (snap, sid::quantizeValue, QuantizeValue().toString());
}

juce::ValueTree KeyEditorState::getSnapSettings()
{
    return getOrCreateChild (sid::SNAP_SETTINGS);
}

CameraState KeyEditorState::getCameraState()
{
    return CameraState (getOrCreateChild (sid::CAMERA_STATE));
}

juce::ValueTree KeyEditorState::getOrCreateChild (const juce::Identifier& type)
{
    return tree.getOrCreateChildWithName (type, nullptr);
}
} // namespace lmv
