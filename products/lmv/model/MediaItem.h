#pragma once

#include "products/lmv/model/MediaStatus.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** Handle on one MEDIA_ITEM of the media registry. Writes go without an undo manager. */
class MediaItem
{
public:
    explicit MediaItem (juce::ValueTree itemTree) : tree (std::move (itemTree)) {}

    juce::String getMediaId() const;
    /** "external" when absent. */
    juce::String getLocation() const;
    bool isLocal() const { return getLocation() == "local"; }
    juce::String getPath() const;
    MediaStatus getStatus() const;

    void setLocation (const juce::String& location);
    void setPath (const juce::String& path);
    void setStatus (MediaStatus status);

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
