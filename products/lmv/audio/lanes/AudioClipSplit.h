#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace lmv
{
class MediaRegistry;

/** The "lengthInSamples" of the clip's medium; 0 when the registry has no such item or no length. */
juce::int64 mediaLengthOf (const juce::ValueTree& clip, const MediaRegistry& registry);

/** Whether both parts of a split at the tick keep at least 16 ticks. */
bool canSplitAudioClipAt (const juce::ValueTree& clip, int tick);

/** Cuts the clip in two at the tick: the clip keeps the left part, and the right part, a full copy
    with its own start, length and stretch of the medium, is appended to the track and returned.
    Nothing when the tick is too close to an end or the clip's source length is unknown. */
std::optional<juce::ValueTree> splitAudioClip (juce::ValueTree track, juce::ValueTree clip, int tick,
                                               const MediaRegistry& registry);
} // namespace lmv
