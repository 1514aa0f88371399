#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** The score's sound set (SOUNDSET): which playback the host uses and how far the play line lags. */
class SoundSet
{
public:
    explicit SoundSet (juce::ValueTree soundSetTree) : tree (std::move (soundSetTree)) {}

    void setName (const juce::String& name);
    juce::String getName() const;
    /** "NotePerformer" keeps its name and lags 1000 ms; any other name becomes "default" with no lag. */
    void setFromHost (const juce::String& hostSoundSetName);
    bool isNotePerformer() const;

    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
