#pragma once

#include "products/lmv/model/MediaRegistry.h"
#include "products/lmv/model/Score.h"

#include <optional>

namespace lmv
{
/** Whether the file exists as a file and has an extension of the basic audio formats the audio
    library reads here (matched ignoring case). */
bool isSupportedAudioFile (const juce::File& file);

/** A new AUDIO_CLIP on an audio track for the whole medium, starting at a global tick; its length in
    ticks follows the tempo at that tick (120 BPM where the score gives none). None for an empty id
    or a staff track. */
std::optional<juce::ValueTree> addClipForMedia (juce::ValueTree track, const MediaRegistry& registry, Score score,
                                                const juce::String& mediaId, int tick);
} // namespace lmv
