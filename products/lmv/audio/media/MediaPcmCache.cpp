/*
 * Loads decoded media on pool threads and hands the sources to the message thread. request()
 * stamps an entry with a new job number, the job loads from copies of what it needs, and
 * finishLoad() stores the result only if the entry still carries that number. The entries are
 * touched on the message thread alone, which is why they need no lock.
 */
#include "products/lmv/audio/media/MediaPcmCache.h"

#include "core/ThreadStop.h"
#include "products/lmv/audio/media/PcmLoading.h"
#include "products/lmv/audio/media/PoolJob.h"
#include "products/lmv/audio/media/SafePaths.h"

namespace lmv
{
namespace
{
juce::File cacheFileFor (const juce::String& mediaId, const juce::File& mediaFile, const juce::File& cacheFolder)
{
    // The cache folder itself may be missing as long as its parent exists. An empty result means
    // the load gets no cache file.
    if (cacheFolder == juce::File() || ! safe::isKitId (mediaId)
        || ! (cacheFolder.isDirectory() || cacheFolder.getParentDirectory().isDirectory()))
        return {};
    return cacheFolder.getChildFile (pcmCacheFileName (mediaId, mediaFile.getSize(),
                                                       mediaFile.getLastModificationTime().toMilliseconds()));
}
} // namespace

MediaPcmCache::MediaPcmCache() : decodeCap (maxDecodedBytes) {}

MediaPcmCache::~MediaPcmCache()
{
    // Jobs are waited for first, then the weak references are cleared, so a result still queued
    // for the message thread finds no cache and is dropped.
    utils::removeAllJobsAndWait (pool);
    masterReference.clear();
}

void MediaPcmCache::request (const juce::String& mediaId, const juce::File& mediaFile, const juce::File& cacheFolder)
{
    if (mediaId.isEmpty())
        return;
    if (! mediaFile.existsAsFile())
    {
        erase (mediaId);
        return;
    }
    const auto size = mediaFile.getSize();
    const auto time = mediaFile.getLastModificationTime().toMilliseconds();
    auto& entry = entries[mediaId];
    // A failed version counts as settled, so repeated requests do not decode a bad file again. A
    // changed size or time starts a new load.
    if (entry.file == mediaFile && entry.fileSize == size && entry.modificationTime == time
        && (entry.source != nullptr || entry.jobId != 0 || entry.failed))
        return;
    // Replacing the whole entry drops the old source and, through the new number, disowns a load
    // still running for the older version.
    entry = Entry { {}, mediaFile, size, time, false, ++jobCounter };

    const auto cacheFile = cacheFileFor (mediaId, mediaFile, cacheFolder);
    juce::WeakReference<MediaPcmCache> weak (this);
    const auto jobId = entry.jobId;
    const auto cap = decodeCap;
    pool.addJob (new PoolJob ("PCM loader", [weak, mediaId, mediaFile, cacheFile, jobId, cap] (const StopTest& shouldStop)
    {
        auto source = loadPcmSource (mediaFile, cacheFile, shouldStop, cap);
        // The result is posted before prefault() starts, so the message thread need not wait for
        // it. The job's own shared pointer keeps the source alive if the entry is dropped
        // meanwhile.
        juce::MessageManager::callAsync ([weak, mediaId, jobId, source]
        {
            if (auto* cache = weak.get())
                cache->finishLoad (mediaId, jobId, source);
        });
        if (source != nullptr)
            source->prefault (shouldStop);
    }), true);
}

void MediaPcmCache::finishLoad (const juce::String& mediaId, juce::int64 jobId, std::shared_ptr<const PcmSource> source)
{
    const auto found = entries.find (mediaId);
    // The entry may have been erased or requested again since the job began; either way this
    // result no longer belongs to it.
    if (found == entries.end() || found->second.jobId != jobId)
        return;
    auto& entry = found->second;
    entry.jobId = 0;
    entry.failed = source == nullptr;
    entry.source = std::move (source);
    // The callback comes last because it may call back into the cache and remove the entry that
    // the reference above points to.
    if (entry.source != nullptr && onLoaded)
        onLoaded();
}

std::shared_ptr<const PcmSource> MediaPcmCache::get (const juce::String& mediaId) const
{
    const auto found = entries.find (mediaId);
    return found != entries.end() ? found->second.source : nullptr;
}

bool MediaPcmCache::isLoading (const juce::String& mediaId) const
{
    const auto found = entries.find (mediaId);
    return found != entries.end() && found->second.jobId != 0;
}

bool MediaPcmCache::hasFailed (const juce::String& mediaId) const
{
    const auto found = entries.find (mediaId);
    return found != entries.end() && found->second.failed;
}

void MediaPcmCache::retainOnly (const juce::StringArray& mediaIds)
{
    // Erasing an entry does not stop its job. The counter never restarts, so a late result cannot
    // match an entry made later for the same id.
    std::erase_if (entries, [&mediaIds] (const auto& entry) { return ! mediaIds.contains (entry.first); });
}

void MediaPcmCache::erase (const juce::String& mediaId) { entries.erase (mediaId); }
void MediaPcmCache::clear() { entries.clear(); }
} // namespace lmv
