#pragma once

#include "products/lmv/model/MediaRegistry.h"
#include "products/lmv/state/KeyEditorState.h"

#include <optional>

namespace lmv
{
/** The editor's per-score settings (SCORE_META_DATA), stored in the score through the host. */
class ScoreMetaData
{
public:
    explicit ScoreMetaData (juce::ValueTree metaTree) : tree (std::move (metaTree)) {}

    /** KEY_EDITOR_STATE, created when missing, with its defaults filled. */
    KeyEditorState getKeyEditorState();
    MediaRegistry getMediaRegistry();
    std::optional<MediaRegistry> findMediaRegistry() const;
    /** Before another score is read: the editor settings go back to their defaults and the media
        registry is emptied, in place, so views stay attached; what the score stores is read next. */
    void resetForAnotherScore();

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
