#pragma once

#include "products/lmv/audio/media/SidecarPaths.h"
#include "products/lmv/model/Score.h"

namespace lmv
{
class MediaPeakCache;
}

/** The score's sidecar folder: loading, saving and cleaning it. All on the message thread; no
    operation reports to the user, each returns false and leaves the rest unchanged. Track files are
    read and written only for tracks whose id is a kit id, so a hostile id cannot name a file
    outside "tracks". */
namespace lmv::sidecar
{
/** The paths of the score's folder, from its file name. */
SidecarPaths pathsOf (const Score& score);

/** Makes sure the score's MEDIA_REGISTRY exists and returns it bound to the root, so that "local"
    media resolve inside the folder. */
MediaRegistry bindRegistry (Score score, const juce::File& root);
/** The score's registry bound to its own sidecar root (unbound for a score without a file name). */
MediaRegistry boundRegistry (Score score);

/** The manifest's "writtenUtc": local time with milliseconds, then "Z" or the UTC offset. */
juce::String manifestTimestamp (juce::Time time);
bool writeManifest (const SidecarPaths& paths, const Score& score);

bool load (Score score, const SidecarPaths& paths, MediaPeakCache* peakCache);
bool save (Score score, MediaPeakCache* peakCache);
bool syncOnScoreLoad (Score score, MediaPeakCache* peakCache);
bool ensureFolder (Score score);
bool saveIfNeeded (Score score, MediaPeakCache* peakCache);

void removeStalePeakFiles (Score score, const SidecarPaths& paths);
void removeStaleCacheFiles (Score score, const SidecarPaths& paths);
} // namespace lmv::sidecar
