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
    outside "tracks". The clean-up deletes only names the kit writes, never through a link, and
    nothing while an unreadable file set aside by a load is still in the folder. */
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

/** Reads "media-pool.json" and the track files into the score. A file that exists but cannot be
    read is moved aside (its full path then added to setAsideFiles) and what was read is kept;
    false when anything was unreadable. */
bool load (Score score, const SidecarPaths& paths, MediaPeakCache* peakCache, juce::StringArray* setAsideFiles = nullptr);
/** False when any file, a track file included, could not be written. */
bool save (Score score, MediaPeakCache* peakCache);
bool syncOnScoreLoad (Score score, MediaPeakCache* peakCache, juce::StringArray* setAsideFiles = nullptr);
bool ensureFolder (Score score);
bool saveIfNeeded (Score score, MediaPeakCache* peakCache);

void removeStalePeakFiles (Score score, const SidecarPaths& paths);
void removeStaleCacheFiles (Score score, const SidecarPaths& paths);
} // namespace lmv::sidecar
