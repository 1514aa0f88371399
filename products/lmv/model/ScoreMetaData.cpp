/*
 * Hands out the key editor and media registry children of the settings tree, creating them on
 * request, while the const lookup only reports what exists.
 */
#include "products/lmv/model/ScoreMetaData.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
KeyEditorState ScoreMetaData::getKeyEditorState()
{
    return KeyEditorState (tree.getOrCreateChildWithName (sid::KEY_EDITOR_STATE, nullptr));
}

MediaRegistry ScoreMetaData::getMediaRegistry()
{
    return { tree.getOrCreateChildWithName (sid::MEDIA_REGISTRY, nullptr), {} };
}

void ScoreMetaData::resetForAnotherScore()
{
    getKeyEditorState().resetToDefaults();
    // Going through the find variant keeps a reset from creating an empty registry.
    if (auto registry = findMediaRegistry())
        registry->clear();
}

std::optional<MediaRegistry> ScoreMetaData::findMediaRegistry() const
{
    auto registry = tree.getChildWithName (sid::MEDIA_REGISTRY);
    if (! registry.isValid())
        return std::nullopt;
    return MediaRegistry (registry, {});
}
} // namespace lmv
