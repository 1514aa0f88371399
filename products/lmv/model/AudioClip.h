#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** Handle on an AUDIO_CLIP of an audio track; the audio-track code reads and writes its properties. */
class AudioClip
{
public:
    explicit AudioClip (juce::ValueTree clipTree) : tree (std::move (clipTree)) {}

    bool isValid() const { return tree.isValid(); }
    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
