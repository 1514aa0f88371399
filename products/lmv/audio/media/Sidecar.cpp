#include "products/lmv/audio/media/Sidecar.h"

#include "products/lmv/audio/media/MediaPeakCache.h"
#include "products/lmv/audio/media/MediaPoolIo.h"
#include "products/lmv/audio/media/PcmLoading.h"
#include "products/lmv/audio/media/SafePaths.h"
#include "products/lmv/audio/media/SidecarJson.h"
#include "products/lmv/audio/media/TrackIo.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::sidecar
{
namespace
{
bool hasAudioAndName (const Score& score) { return score.hasAudioTracks() && score.fileName.isNotEmpty(); }

/** The track's file in "tracks", or the empty file for an id the kit does not write. */
juce::File trackFileOf (const SidecarPaths& paths, const Track& track)
{
    const auto id = track.getTree()[sid::id].toString();
    return safe::isKitId (id) ? paths.tracks.getChildFile (id + ".json") : juce::File();
}

void forEachAudioTrack (Score& score, const std::function<void (Track)>& visit)
{
    for (const auto& child : score.getTrackList())
        if (Track track (child); child.hasType (sid::TRACK) && track.isAudio())
            visit (track);
}

juce::StringArray trimmedMediaIds (const MediaRegistry& registry)
{
    juce::StringArray ids;
    registry.forEachItem ([&ids] (MediaItem item) { ids.add (item.getMediaId().trim()); });
    return ids;
}

template <typename Keep>
void deleteFilesUnless (const juce::File& folder, const juce::String& pattern, Keep keep)
{
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, pattern))
        if (! keep (file))
            file.deleteFile();
}
} // namespace

SidecarPaths pathsOf (const Score& score) { return SidecarPaths::forScorePath (score.fileName); }

MediaRegistry bindRegistry (Score score, const juce::File& root)
{
    auto registry = ScoreMetaData (score.getMetaData()).getMediaRegistry();
    registry.setRoot (root);
    return registry;
}

MediaRegistry boundRegistry (Score score) { return bindRegistry (score, pathsOf (score).root); }

juce::String manifestTimestamp (juce::Time time)
{
    const auto seconds = time.getSeconds() + time.getMilliseconds() / 1000.0;
    auto text = juce::String::formatted ("%04d-%02d-%02dT%02d:%02d:%06.03f", time.getYear(), time.getMonth() + 1,
                                         time.getDayOfMonth(), time.getHours(), time.getMinutes(), seconds);
    const auto offset = time.getUTCOffsetSeconds();
    if (offset == 0)
        return text + "Z";
    return text + juce::String::formatted ("%+03d:%02d", offset / 3600, std::abs (offset % 3600) / 60);
}

bool writeManifest (const SidecarPaths& paths, const Score& score)
{
    if (paths.manifest == juce::File())
        return false;
    auto object = makeObject();
    auto* o = object.getDynamicObject();
    o->setProperty ("schemaVersion", 1);
    o->setProperty ("sibBaseName", juce::File (score.fileName).getFileNameWithoutExtension());
    o->setProperty ("writtenUtc", manifestTimestamp (juce::Time::getCurrentTime()));
    return writeJsonFile (paths.manifest, object);
}

bool load (Score score, const SidecarPaths& paths, MediaPeakCache* peakCache)
{
    auto registry = bindRegistry (score, paths.root);
    if (! MediaPoolIo::decode (paths.mediaPool, registry))
        return false;
    registry.probeAll();
    forEachAudioTrack (score, [&paths] (Track track)
    {
        if (const auto file = trackFileOf (paths, track); file.existsAsFile())
            TrackIo::decode (file, track);
    });
    if (peakCache != nullptr)
        peakCache->setPeaksFolder (paths.peaks);
    return true;
}

bool save (Score score, MediaPeakCache* peakCache)
{
    if (! hasAudioAndName (score))
        return false;
    const auto paths = pathsOf (score);
    if (! paths.createDirectories())
        return false;
    const auto registry = bindRegistry (score, paths.root);
    if (! writeManifest (paths, score) || ! writeMediaPool (paths.mediaPool, registry))
        return false;
    forEachAudioTrack (score, [&paths] (Track track)
    {
        if (const auto file = trackFileOf (paths, track); file != juce::File())
            writeTrackFile (file, track);
    });
    if (paths.peaks.isDirectory() || paths.peaks.createDirectory())
    {
        removeStalePeakFiles (score, paths);
        if (peakCache != nullptr)
        {
            peakCache->setPeaksFolder (paths.peaks);
            peakCache->flushToDisk();
        }
    }
    removeStaleCacheFiles (score, paths);
    return true;
}

bool syncOnScoreLoad (Score score, MediaPeakCache* peakCache)
{
    const auto paths = pathsOf (score);
    if (peakCache != nullptr)
        peakCache->setPeaksFolder (paths.peaks);
    if (! hasAudioAndName (score))
        return false;
    if (paths.root.isDirectory() && paths.mediaPool.existsAsFile())
        return load (score, paths, peakCache);
    return save (score, peakCache);
}

bool ensureFolder (Score score)
{
    if (! hasAudioAndName (score))
        return false;
    const auto paths = pathsOf (score);
    if (paths.root.isDirectory())
    {
        bindRegistry (score, paths.root);
        return true;
    }
    if (! paths.createDirectories())
        return false;
    bindRegistry (score, paths.root);
    return writeManifest (paths, score);
}

bool saveIfNeeded (Score score, MediaPeakCache* peakCache)
{
    return hasAudioAndName (score) && save (score, peakCache);
}

void removeStalePeakFiles (Score score, const SidecarPaths& paths)
{
    const auto ids = trimmedMediaIds (ScoreMetaData (score.getMetaData()).getMediaRegistry());
    deleteFilesUnless (paths.peaks, "*.peaks", [&ids] (const juce::File& file)
                       { return ids.contains (file.getFileNameWithoutExtension()); });
}

void removeStaleCacheFiles (Score score, const SidecarPaths& paths)
{
    if (! paths.cache.isDirectory())
        return;
    const auto registry = bindRegistry (score, paths.root);
    juce::StringArray retained, missingIds;
    registry.forEachItem ([&] (MediaItem item)
    {
        const auto id = item.getMediaId().trim();
        const auto file = registry.resolveFile (item.getMediaId());
        if (file.existsAsFile())
            retained.add (pcmCacheFileName (id, file.getSize(), file.getLastModificationTime().toMilliseconds()));
        else
            missingIds.add (id);
    });
    deleteFilesUnless (paths.cache, "*.wav", [&] (const juce::File& file)
    {
        const auto name = file.getFileName();
        if (retained.contains (name))
            return true;
        for (const auto& id : missingIds)
            if (id.isNotEmpty() && name.startsWith (id + "-"))
                return true;
        return false;
    });
}
} // namespace lmv::sidecar
