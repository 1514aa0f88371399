#pragma once

#include "products/kyr/CacheFormats.h"
#include "products/kyr/EngineFile.h"
#include "products/kyr/RestorableStore.h"

#include <map>

/** The four changes to one kind's filter and cache files: blacklisting and restoring VST and AU
    plug-ins. Each works on the files as read and returns their new contents; only the lines of
    the plug-ins concerned are removed or added, every other line stays as it was.

    The engine's files are not rebuilt from the lines the manager understands, so nothing it does
    not know is lost. Hence a filter file keeps its colon-form lines, numbers with leading zeros
    and lines of one path in two letter cases untouched; a restore does not sort the cache; a kind
    left without plug-ins keeps its other lines rather than becoming an empty file; a file keeps
    its encoding, byte-order mark and line ends; and two backups in one millisecond get two names
    (CacheWriting.h) instead of the second replacing the first. */
namespace kyr
{
struct VstBlacklistResult
{
    EngineFile filter, cache;
    /** Every cache line that left the cache, in file order. */
    std::vector<VstCacheEntry> removed;
    /** One message per id left unchanged. */
    juce::StringArray errors;
};

struct AuBlacklistResult
{
    EngineFile filter, cache;
    std::vector<AuCacheEntry> removed;
    juce::StringArray errors;
};

struct RestoreResult
{
    EngineFile filter, cache;
    /** The keys of the ids the filter listed, in id order: VST path keys, trimmed AU keys. */
    juce::StringArray restoredKeys;
    /** The restored keys that the cache still lacks, no line of theirs being saved anywhere. */
    juce::StringArray keysWithoutLine;
    /** One message per id left unchanged because its saved line cannot be written into the cache. */
    juce::StringArray errors;
};

VstBlacklistResult applyVstChanges (const EngineFile& filter, const EngineFile& fileList, const EngineFile& cache,
                                    const juce::StringArray& ids);
RestoreResult restoreVstEntries (const EngineFile& filter, const EngineFile& cache, const juce::StringArray& ids,
                                 const RestoreSources& sources);
AuBlacklistResult applyAuChanges (const EngineFile& filter, const EngineFile& cache, const juce::StringArray& ids,
                                  const RestoreSources& sources);
RestoreResult restoreAuEntries (const EngineFile& filter, const EngineFile& cache, const juce::StringArray& ids,
                                const RestoreSources& sources);

/** The file-list entry of a VST id, or one built from the plug-in file on disk; with neither,
    nothing and the message in error. */
std::optional<FileListEntry> filterEntryForPath (const juce::String& id, const std::map<juce::String, FileListEntry>& fileList,
                                                 juce::String& error);
/** The plug-in's own filter value ("1" when empty), then "1048578" unless that is its own. */
std::vector<AuFilterEntry> auFilterLines (const AuCacheEntry& entry);
/** The cache's entry for the key, else one read from its saved line. */
std::optional<AuCacheEntry> findAuCacheEntry (const juce::String& key, const std::map<juce::String, AuCacheEntry>& cache,
                                              const RestoreSources& sources);
} // namespace kyr
