#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** Handle on the score's list of known audio files (MEDIA_REGISTRY with MEDIA_ITEM children).
    The text names the folder media paths are resolved against; the model makes it empty. */
class MediaRegistry
{
public:
    MediaRegistry (juce::ValueTree registryTree, juce::String baseText)
        : tree (std::move (registryTree)), base (std::move (baseText)) {}

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }
    const juce::String& getBaseText() const { return base; }

private:
    juce::ValueTree tree;
    juce::String base;
};
} // namespace lmv
