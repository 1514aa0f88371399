#pragma once

#include "products/lmv/audio/media/PcmSource.h"

#include <juce_events/juce_events.h>

#include <map>

namespace lmv
{
/** Decoded sources of the score's media, loaded on two "PCM loader" threads. One load per file
    version (file, size, modification time); results come back to the message thread, where a result
    of a replaced request or of a destroyed cache is dropped. All operations on the message thread. */
class MediaPcmCache
{
public:
    MediaPcmCache();
    ~MediaPcmCache();

    /** Called on the message thread after a source was loaded. */
    std::function<void()> onLoaded;

    /** Starts loading unless this file version is already loaded, loading or failed. A missing file
        drops the entry. The cache folder receives converted media; empty means decode into memory. */
    void request (const juce::String& mediaId, const juce::File& mediaFile, const juce::File& cacheFolder);
    std::shared_ptr<const PcmSource> get (const juce::String& mediaId) const;
    bool isLoading (const juce::String& mediaId) const;
    /** Loads queued or running, current or stale; a finished one has posted its result. */
    int getNumLoadJobs() const { return pool.getNumJobs(); }
    /** The last load of the current file version gave no source (unreadable, too large, ...). */
    bool hasFailed (const juce::String& mediaId) const;
    void retainOnly (const juce::StringArray& mediaIds);
    void erase (const juce::String& mediaId);
    void clear();

    /** Bytes a load may decode; tests lower it. */
    void setDecodeCap (juce::int64 bytes) { decodeCap = bytes; }

private:
    struct Entry
    {
        std::shared_ptr<const PcmSource> source;
        juce::File file;
        juce::int64 fileSize = 0;
        juce::int64 modificationTime = 0;
        bool failed = false;
        juce::int64 jobId = 0;
    };

    void finishLoad (const juce::String& mediaId, juce::int64 jobId, std::shared_ptr<const PcmSource> source);

    std::map<juce::String, Entry> entries;
    juce::int64 jobCounter = 0;
    juce::int64 decodeCap;
    juce::ThreadPool pool { 2 };

    JUCE_DECLARE_WEAK_REFERENCEABLE (MediaPcmCache)
};
} // namespace lmv
