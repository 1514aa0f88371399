/*
 * Supplies waveforms for media, preferring a stored peak file and otherwise building one on a pool
 * thread. acquire() and refresh() both lead to request(), which keeps, reads or rebuilds the peaks
 * according to the medium's size and modification time. A build returns through finishBuild() on
 * the message thread, where its job number decides whether it still counts. Peaks that could not
 * be written during the build stay marked unsaved until flushToDisk() writes them.
 */
#include "products/lmv/audio/media/MediaPeakCache.h"

#include "core/ThreadStop.h"
#include "products/lmv/audio/media/PeakFile.h"
#include "products/lmv/audio/media/PoolJob.h"
#include "products/lmv/audio/media/SafePaths.h"
#include "products/lmv/audio/media/WaveformBuilder.h"

namespace lmv
{
namespace
{
AudioWaveformBuffer::SourceVersion versionOf (const juce::File& media)
{
    return { media.getSize(), media.getLastModificationTime().toMilliseconds() };
}
} // namespace

MediaPeakCache::MediaPeakCache() = default;

MediaPeakCache::~MediaPeakCache()
{
    // The jobs must end before the members go; clearing the weak references then turns results
    // still queued for the message thread into no-ops.
    utils::removeAllJobsAndWait (pool);
    masterReference.clear();
}

void MediaPeakCache::acquire (const juce::String& mediaId, const juce::File& media)
{
    if (mediaId.isEmpty())
        return;
    auto& entry = entries[mediaId];
    // The user is counted even when the medium is missing and nothing can be built, so each
    // acquire() pairs with one release().
    ++entry.userCount;
    request (entry, mediaId, media);
}

void MediaPeakCache::release (const juce::String& mediaId)
{
    // Reaching zero users does not remove the entry, so its peaks remain for the next acquire().
    // The test above zero keeps a surplus release() from making the count negative.
    if (const auto found = entries.find (mediaId); found != entries.end() && found->second.userCount > 0)
        --found->second.userCount;
}

void MediaPeakCache::refresh (const juce::String& mediaId, const juce::File& media)
{
    if (const auto found = entries.find (mediaId); found != entries.end())
        request (found->second, mediaId, media);
}

void MediaPeakCache::invalidate (const juce::String& mediaId)
{
    if (const auto found = entries.find (mediaId); found != entries.end())
    {
        found->second.peaks.reset();
        found->second.saved = false;
        // With the number at 0, the result of a running build no longer matches and is dropped.
        // The user count stays, since the users are still there.
        found->second.jobId = 0;
    }
}

void MediaPeakCache::clear() { entries.clear(); }

void MediaPeakCache::setPeaksFolder (const juce::File& folder)
{
    // Setting the same folder again must not clear the saved flags, or the next flush would
    // rewrite every file.
    if (folder == peaksFolder)
        return;
    peaksFolder = folder;
    for (auto& [id, entry] : entries)
        entry.saved = false;
}

void MediaPeakCache::flushToDisk()
{
    if (! peaksFolder.isDirectory())
        return;
    for (auto& [id, entry] : entries)
        if (entry.peaks != nullptr && ! entry.saved)
            if (const auto file = peakFileFor (id); file != juce::File())
                entry.saved = writePeakFile (file, *entry.peaks);
}

std::shared_ptr<const AudioWaveformBuffer> MediaPeakCache::getBuffer (const juce::String& mediaId) const
{
    const auto found = entries.find (mediaId);
    return found != entries.end() ? found->second.peaks : nullptr;
}

bool MediaPeakCache::isBuilding (const juce::String& mediaId) const
{
    const auto found = entries.find (mediaId);
    return found != entries.end() && found->second.jobId != 0;
}

juce::String MediaPeakCache::getFailure (const juce::String& mediaId) const
{
    const auto found = entries.find (mediaId);
    return found != entries.end() ? found->second.failure : juce::String();
}

int MediaPeakCache::getUserCount (const juce::String& mediaId) const
{
    const auto found = entries.find (mediaId);
    return found != entries.end() ? found->second.userCount : 0;
}

juce::File MediaPeakCache::peakFileFor (const juce::String& mediaId) const
{
    if (peaksFolder == juce::File() || ! safe::isKitId (mediaId))
        return {};
    return peaksFolder.getChildFile (mediaId + ".peaks");
}

void MediaPeakCache::request (Entry& entry, const juce::String& mediaId, const juce::File& media)
{
    // A medium that has vanished leaves the entry as it is, including peaks built earlier.
    if (! media.existsAsFile())
        return;
    const auto version = versionOf (media);
    const bool builtFromThis = entry.peaks != nullptr && entry.peaks->getSourceVersion().fileSize == version.fileSize
                            && entry.peaks->getSourceVersion().modificationTime == version.modificationTime;
    // A build already under way for the same size and time is left to finish. If the medium
    // changed since, the code below abandons that build and begins another.
    const bool buildingThis = entry.jobId != 0 && entry.pendingFileSize == version.fileSize
                           && entry.pendingModificationTime == version.modificationTime;
    if (builtFromThis || buildingThis)
        return;
    // Old peaks go at once, so getBuffer() gives null rather than the waveform of an earlier
    // version until new peaks arrive.
    entry.peaks.reset();
    entry.saved = false;
    entry.jobId = 0;
    entry.failure.clear();

    if (const auto file = peakFileFor (mediaId); file.existsAsFile())
    {
        auto stored = std::make_shared<AudioWaveformBuffer>();
        // A readable peak file is used only if the size and time recorded in it match the medium;
        // otherwise the peaks are built anew.
        if (readPeakFile (file, *stored) && stored->getSourceVersion().fileSize == version.fileSize
            && stored->getSourceVersion().modificationTime == version.modificationTime)
        {
            // Stored peaks are in place when request() returns, so no change message is sent for
            // them.
            entry.peaks = std::move (stored);
            entry.saved = true;
            return;
        }
    }
    startBuild (entry, mediaId, media);
}

void MediaPeakCache::startBuild (Entry& entry, const juce::String& mediaId, const juce::File& media)
{
    const auto version = versionOf (media);
    entry.jobId = ++jobCounter;
    entry.pendingFileSize = version.fileSize;
    entry.pendingModificationTime = version.modificationTime;
    // The target is fixed here because the job must not read peaksFolder from its own thread.
    // Without an existing folder it is empty, and the build yields unsaved peaks.
    const auto target = peaksFolder.isDirectory() ? peakFileFor (mediaId) : juce::File();
    juce::WeakReference<MediaPeakCache> weak (this);
    const auto jobId = entry.jobId;
    pool.addJob (new PoolJob ("Peak builder", [weak, mediaId, media, target, jobId] (const std::function<bool()>& shouldStop)
    {
        juce::String refusal;
        auto peaks = buildWaveformFromFile (media, shouldStop, maxDecodedBytes, &refusal);
        // The file is written on the builder thread, which keeps the disk work off the message
        // thread.
        const bool written = peaks != nullptr && target != juce::File() && writePeakFile (target, *peaks);
        juce::MessageManager::callAsync ([weak, mediaId, jobId, written, refusal, peaks]
        {
            if (auto* cache = weak.get())
                cache->finishBuild (mediaId, jobId, written, refusal, peaks);
        });
    }), true);
}

void MediaPeakCache::finishBuild (const juce::String& mediaId, juce::int64 jobId, bool written, const juce::String& failure,
                                  std::shared_ptr<const AudioWaveformBuffer> peaks)
{
    const auto found = entries.find (mediaId);
    // Only the latest build of an entry may store its result: if build 4 was replaced by build 5,
    // the entry holds 5 and the result of 4 is ignored.
    if (found == entries.end() || found->second.jobId != jobId)
        return;
    auto& entry = found->second;
    entry.jobId = 0;
    entry.saved = peaks != nullptr && written;
    // A failure leaves null peaks and job number 0, so the next request() for the medium tries
    // again.
    entry.failure = peaks != nullptr ? juce::String() : failure;
    entry.peaks = std::move (peaks);
    // Listeners are told of failed builds too, so they can fetch the reason with getFailure().
    sendChangeMessage();
}
} // namespace lmv
