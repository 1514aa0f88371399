#pragma once

#include "products/lmv/model/Score.h"

#include <functional>

namespace lmv
{
/** Tells its owner when the audio state of a score changes: clips, audio tracks and media items, but
    not their selection. Changes made while a pause is held (a score read replacing the tree) are
    not reported. Message thread only. */
class AudioEditWatcher final : private juce::ValueTree::Listener
{
public:
    AudioEditWatcher (Score score, std::function<void()> onAudioEdit);
    ~AudioEditWatcher() override;

    /** While one exists, nothing is reported. */
    class ScopedPause
    {
    public:
        explicit ScopedPause (AudioEditWatcher& watcherToPause);
        ~ScopedPause();
        ScopedPause (const ScopedPause&) = delete;
        ScopedPause& operator= (const ScopedPause&) = delete;

    private:
        AudioEditWatcher& watcher;
    };

private:
    static bool isAudioNode (const juce::ValueTree& tree);
    void report (const juce::ValueTree& tree);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;

    juce::ValueTree tree;
    std::function<void()> onEdit;
    int pauses = 0;
};
} // namespace lmv
