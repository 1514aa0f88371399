/*
 * Stores the sound set's name and play-line delay in its tree, reducing host names to two cases.
 */
#include "products/lmv/model/SoundSet.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
const juce::String notePerformer { "NotePerformer" };
}

void SoundSet::setName (const juce::String& name) { tree.setProperty (sid::name, name, nullptr); }
juce::String SoundSet::getName() const { return tree[sid::name].toString(); }

void SoundSet::setFromHost (const juce::String& hostSoundSetName)
{
    // The comparison is exact, so "noteperformer" counts as another name and becomes "default"
    // with delay 0.
    const bool known = hostSoundSetName == notePerformer;
    setName (known ? notePerformer : juce::String ("default"));
    tree.setProperty (sid::playLineDelayMillis, known ? 1000 : 0, nullptr);
}

bool SoundSet::isNotePerformer() const { return getName() == notePerformer; }
} // namespace lmv
