#pragma once

#include "products/lmv/model/MediaItem.h"

#include <functional>
#include <optional>

namespace lmv
{
/** Handle on the score's list of known audio files (MEDIA_REGISTRY with MEDIA_ITEM children).
    The text names the sidecar root that "local" media resolve against; the model makes it empty,
    and the sidecar code gives a handle its root (sidecar::boundRegistry). The operations live with
    the audio code; all run on the message thread. */
class MediaRegistry
{
public:
    MediaRegistry (juce::ValueTree registryTree, juce::String baseText)
        : tree (std::move (registryTree)), base (std::move (baseText)) {}

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }
    const juce::String& getBaseText() const { return base; }

    /** The sidecar root, or the empty file when the text is not an absolute path. */
    juce::File getRoot() const;
    void setRoot (const juce::File& root);

    /** The id of the external item whose path is the file's full path (exact), else a new item. */
    juce::String addOrFindMedia (const juce::File& file);
    std::optional<MediaItem> findItem (const juce::String& mediaId) const;
    juce::String getItemPath (const juce::String& mediaId) const;
    MediaStatus getStatus (const juce::String& mediaId) const;
    void forEachItem (const std::function<void (MediaItem)>& visit) const;
    /** The absolute path of an external item; a local item's path inside the root, or the empty
        file when there is no root or the path would leave it. */
    juce::File resolveFile (const juce::String& mediaId) const;
    void probeItem (MediaItem item, const juce::File& file) const;
    void probeAll() const;
    /** Forgets every item, the ones the kit did not write included (another score's registry). */
    void clear();
    /** Copies the item's file to "audio/<mediaId>/<file name>" under the root and makes it local. */
    bool copyIntoSidecar (const juce::String& mediaId);

private:
    juce::ValueTree tree;
    juce::String base;
};
} // namespace lmv
