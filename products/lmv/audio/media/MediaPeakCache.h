#pragma once

#include "products/lmv/audio/media/AudioWaveformBuffer.h"

#include <juce_events/juce_events.h>

#include <map>
#include <memory>

namespace lmv
{
/** Waveform pyramids of the score's media, read from ".peaks" files or built on two "Peak builder"
    threads, one build per file version. Listeners hear a change whenever a build result is stored.
    All operations on the message thread. */
class MediaPeakCache : public juce::ChangeBroadcaster
{
public:
    MediaPeakCache();
    ~MediaPeakCache() override;

    void acquire (const juce::String& mediaId, const juce::File& media);
    void release (const juce::String& mediaId);
    void refresh (const juce::String& mediaId, const juce::File& media);
    void invalidate (const juce::String& mediaId);
    void clear();

    /** A new folder marks every entry unsaved, so the next flush writes them there. */
    void setPeaksFolder (const juce::File& folder);
    const juce::File& getPeaksFolder() const { return peaksFolder; }
    void flushToDisk();

    std::shared_ptr<const AudioWaveformBuffer> getBuffer (const juce::String& mediaId) const;
    bool isBuilding (const juce::String& mediaId) const;
    /** Why the last build of the medium gave no peaks ("more than 32 channels", ...), or empty. */
    juce::String getFailure (const juce::String& mediaId) const;

    /** Builds queued or running, current or stale; a finished one has posted its result. */
    int getNumBuildJobs() const { return pool.getNumJobs(); }
    int getUserCount (const juce::String& mediaId) const;
    /** "<peaksFolder>/<mediaId>.peaks"; the empty file without a folder or for an id the kit does
        not write (such an id could name a file outside the folder). */
    juce::File peakFileFor (const juce::String& mediaId) const;

private:
    struct Entry
    {
        std::shared_ptr<const AudioWaveformBuffer> peaks;
        int userCount = 0;
        bool saved = false;
        juce::int64 jobId = 0;
        juce::int64 pendingFileSize = 0;
        juce::int64 pendingModificationTime = 0;
        juce::String failure;
    };

    void request (Entry& entry, const juce::String& mediaId, const juce::File& media);
    void startBuild (Entry& entry, const juce::String& mediaId, const juce::File& media);
    void finishBuild (const juce::String& mediaId, juce::int64 jobId, bool written, const juce::String& failure,
                      std::shared_ptr<const AudioWaveformBuffer> peaks);

    std::map<juce::String, Entry> entries;
    juce::File peaksFolder;
    juce::int64 jobCounter = 0;
    juce::ThreadPool pool { 2 };

    JUCE_DECLARE_WEAK_REFERENCEABLE (MediaPeakCache)
};
} // namespace lmv
