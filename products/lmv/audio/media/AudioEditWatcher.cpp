/*
 * Calls one callback when an audio part of the score tree changes. The tree events hand a node to
 * report(), which passes it on only if it is an audio track, a clip or a media node and no
 * ScopedPause is alive. The callback runs synchronously, inside the tree's own notification.
 */
#include "products/lmv/audio/media/AudioEditWatcher.h"

#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
AudioEditWatcher::AudioEditWatcher (Score score, std::function<void()> onAudioEdit)
    : tree (score.getTree()), onEdit (std::move (onAudioEdit))
{
    tree.addListener (this);
}

AudioEditWatcher::~AudioEditWatcher() { tree.removeListener (this); }

// Counting lets pauses nest: with two alive, ending one leaves 1 and reporting stays off. Edits
// made during a pause are dropped, not reported later. The watcher must outlive the pause.
AudioEditWatcher::ScopedPause::ScopedPause (AudioEditWatcher& watcherToPause) : watcher (watcherToPause) { ++watcher.pauses; }

AudioEditWatcher::ScopedPause::~ScopedPause() { --watcher.pauses; }

bool AudioEditWatcher::isAudioNode (const juce::ValueTree& node)
{
    if (node.hasType (sid::TRACK))
        return Track (node).isAudio();
    return node.hasType (sid::AUDIO_CLIP) || node.hasType (sid::MEDIA_ITEM) || node.hasType (sid::MEDIA_REGISTRY);
}

void AudioEditWatcher::report (const juce::ValueTree& node)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (pauses == 0 && onEdit && isAudioNode (node))
        onEdit();
}

// A trackType change bypasses isAudioNode(), which sees only the new type and would miss a track
// that has just stopped being audio. Selecting something does not count as an edit.
void AudioEditWatcher::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // The trackType of a track turning audio, or away from it, matters as much as any other change.
    if (property == sid::trackType && node.hasType (sid::TRACK) && pauses == 0 && onEdit)
        onEdit();
    else if (property != sid::selected)
        report (node);
}

void AudioEditWatcher::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child) { report (child); }

void AudioEditWatcher::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int) { report (child); }

void AudioEditWatcher::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int) { report (parent); }
} // namespace lmv
