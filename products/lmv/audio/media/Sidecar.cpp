/*
 * Keeps a score's audio state in a folder of its own: a manifest, the media pool, one JSON file
 * per audio track, and the peak and cache files. syncOnScoreLoad chooses the direction, loading
 * when a media pool file exists and saving otherwise. load and save first bind the registry to the
 * folder's root, without which local media do not resolve. save cleans up old peak and cache files
 * only after the manifest, pool and tracks have all been written.
 */
#include "products/lmv/audio/media/Sidecar.h"

#include "core/StateFiles.h"
#include "products/lmv/audio/media/MediaPeakCache.h"
#include "products/lmv/audio/media/MediaPoolIo.h"
#include "products/lmv/audio/media/PcmLoading.h"
#include "products/lmv/audio/media/SafePaths.h"
#include "products/lmv/audio/media/SidecarJson.h"
#include "products/lmv/audio/media/TrackIo.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>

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
    for (const auto& track : score.getTracks())
        if (track.isAudio())
            visit (track);
}

// Trimmed because the ids in file names carry no blanks; an id stored with stray ones still
// protects its peak file.
juce::StringArray trimmedMediaIds (const MediaRegistry& registry)
{
    juce::StringArray ids;
    registry.forEachItem ([&ids] (MediaItem item) { ids.add (item.getMediaId().trim()); });
    return ids;
}

/** Deletes the files of the folder that the kit writes (isKitName) and no longer needs. A link is
    never followed nor deleted: it may point out of the sidecar folder. */
template <typename IsKitName, typename Keep>
void deleteFilesUnless (const juce::File& folder, IsKitName isKitName, Keep keep)
{
    // isDirectory is also true for a link to a folder, hence the second test.
    if (! folder.isDirectory() || folder.isSymbolicLink())
        return;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false))
        if (! file.isSymbolicLink() && isKitName (file.getFileName()) && ! keep (file))
            file.deleteFile();
}

/** "<mediaId>.peaks" */
bool isPeakFileName (const juce::String& name)
{
    return name.endsWith (".peaks") && safe::isKitId (name.dropLastCharacters (6));
}

/** "<mediaId>-<size>-<time>.wav", or the ".part" a conversion left behind. */
bool isCacheFileName (const juce::String& name)
{
    constexpr int idLength = 36;
    const auto extension = name.fromLastOccurrenceOf (".", false, false);
    const auto stem = name.upToLastOccurrenceOf (".", false, false);
    // The length is tested before stem[36] is read. In "<36-character id>-1000-1700.wav" that
    // character is the dash after the id, and the rest, "1000-1700", splits into the two numbers
    // required below.
    if ((extension != "wav" && extension != "part") || stem.length() <= idLength + 1 || stem[idLength] != '-'
        || ! safe::isKitId (stem.substring (0, idLength)))
        return false;
    const auto numbers = juce::StringArray::fromTokens (stem.substring (idLength + 1), "-", "");
    return numbers.size() == 2
           && std::all_of (numbers.begin(), numbers.end(), [] (const juce::String& n) { return n.isNotEmpty() && n.containsOnly ("0123456789"); });
}

bool holdsSetAsideFiles (const SidecarPaths& paths)
{
    const auto pattern = juce::String ("*") + utils::unreadableMark + "*";
    for (const auto& folder : { paths.root, paths.tracks })
        if (folder.getNumberOfChildFiles (juce::File::findFiles, pattern) > 0)
            return true;
    return false;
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
    // Seconds and milliseconds are joined so that one format prints both: 5 s and 250 ms become
    // "05.250", where the width of 6 includes the point.
    const auto seconds = time.getSeconds() + time.getMilliseconds() / 1000.0;
    auto text = juce::String::formatted ("%04d-%02d-%02dT%02d:%02d:%06.03f", time.getYear(), time.getMonth() + 1,
                                         time.getDayOfMonth(), time.getHours(), time.getMinutes(), seconds);
    const auto offset = time.getUTCOffsetSeconds();
    if (offset == 0)
        return text + "Z";
    // The remainder has the sign of the offset, so abs keeps a second minus out of the minutes:
    // 19800 gives "+05:30" and -12600 gives "-03:30".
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

bool load (Score score, const SidecarPaths& paths, MediaPeakCache* peakCache, juce::StringArray* setAsideFiles)
{
    bool whole = true;
    // What cannot be read is kept aside, and what was read stays, so the next save loses nothing.
    const auto unreadable = [&whole, setAsideFiles] (const juce::File& file)
    {
        whole = false;
        // An empty result means the file could not be moved; its original path is reported
        // instead.
        if (const auto moved = utils::setUnreadableFileAside (file); setAsideFiles != nullptr)
            setAsideFiles->add (moved != juce::File() ? moved.getFullPathName() : file.getFullPathName());
    };
    auto registry = bindRegistry (score, paths.root);
    // A pool file that does not exist is no error; only one that exists and fails to decode counts
    // as unreadable.
    if (paths.mediaPool.existsAsFile() && ! MediaPoolIo::decode (paths.mediaPool, registry))
        unreadable (paths.mediaPool);
    // Runs after decoding, so that the items just read get their status from the files present
    // now, and after binding, which local paths need.
    registry.probeAll();
    forEachAudioTrack (score, [&paths, &unreadable] (Track track)
    {
        // One bad track file does not stop the loop; the remaining tracks are still read.
        if (const auto file = trackFileOf (paths, track); file.existsAsFile() && ! TrackIo::decode (file, track))
            unreadable (file);
    });
    if (peakCache != nullptr)
        peakCache->setPeaksFolder (paths.peaks);
    return whole;
}

bool save (Score score, MediaPeakCache* peakCache)
{
    if (! hasAudioAndName (score))
        return false;
    const auto paths = pathsOf (score);
    if (! paths.createDirectories())
        return false;
    const auto registry = bindRegistry (score, paths.root);
    // The order matters: when the manifest cannot be written, the pool and track files are left as
    // they were.
    if (! writeManifest (paths, score) || ! writeMediaPool (paths.mediaPool, registry))
        return false;
    bool tracksWritten = true;
    forEachAudioTrack (score, [&paths, &tracksWritten] (Track track)
    {
        // A failed track does not keep the others from being written. A track without a kit id has
        // no file and is passed over without failing the save.
        if (const auto file = trackFileOf (paths, track); file != juce::File() && ! writeTrackFile (file, track))
            tracksWritten = false;
    });
    if (! tracksWritten)
        return false; // the caches may still serve the edits that wait to be written
    // Failing to make the peaks folder does not fail the save, as the score's own data is already
    // written by now.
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

bool syncOnScoreLoad (Score score, MediaPeakCache* peakCache, juce::StringArray* setAsideFiles)
{
    const auto paths = pathsOf (score);
    // Set before the checks, so the cache moves on to this score's folder even when there is
    // nothing to load or save.
    if (peakCache != nullptr)
        peakCache->setPeaksFolder (paths.peaks);
    if (! hasAudioAndName (score))
        return false;
    // The folder alone is not enough: ensureFolder creates one with only a manifest, and such a
    // score has to be saved, not loaded.
    if (paths.root.isDirectory() && paths.mediaPool.existsAsFile())
        return load (score, paths, peakCache, setAsideFiles);
    return save (score, peakCache);
}

// A folder that exists is accepted as it is, without rewriting its manifest. A new one gets a
// manifest but no media pool, so syncOnScoreLoad will still save into it.
bool ensureFolder (Score score)
{
    if (! hasAudioAndName (score))
        return false;
    const auto paths = pathsOf (score);
    if (paths.root.isDirectory())
    {
        // Called only for its effect of making sure the score has a registry; the returned object
        // is dropped.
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
    // The test covers audio tracks and a file name, not whether anything changed, so each call
    // that passes it writes the files again.
    return hasAudioAndName (score) && save (score, peakCache);
}

void removeStalePeakFiles (Score score, const SidecarPaths& paths)
{
    if (holdsSetAsideFiles (paths))
        return; // a set-aside file may name media whose peaks are still wanted
    // Only the ids are needed here, so the registry does not have to be bound to a root.
    const auto ids = trimmedMediaIds (ScoreMetaData (score.getMetaData()).getMediaRegistry());
    deleteFilesUnless (paths.peaks, isPeakFileName, [&ids] (const juce::File& file)
                       { return ids.contains (file.getFileNameWithoutExtension()); });
}

void removeStaleCacheFiles (Score score, const SidecarPaths& paths)
{
    if (! paths.cache.isDirectory() || holdsSetAsideFiles (paths))
        return;
    const auto registry = bindRegistry (score, paths.root);
    juce::StringArray retained, missingIds;
    registry.forEachItem ([&] (MediaItem item)
    {
        const auto id = item.getMediaId().trim();
        const auto file = registry.resolveFile (item.getMediaId());
        // A present file protects just the conversion matching its current size and time, so those
        // of its earlier content are deleted. For a missing file neither number is known; its id
        // is noted instead, and every conversion starting with that id is kept in case the file
        // comes back.
        if (file.existsAsFile())
            retained.add (pcmCacheFileName (id, file.getSize(), file.getLastModificationTime().toMilliseconds()));
        else
            missingIds.add (id);
    });
    deleteFilesUnless (paths.cache, isCacheFileName, [&] (const juce::File& file)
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
