#pragma once

#include "platform/Platform.h"
#include "products/kyr/CacheChanges.h"
#include "products/kyr/CatalogEntry.h"

#include <functional>
#include <vector>

namespace kyr
{
/** One kind's computed blacklist: new file contents, the lines for the store, the messages. */
struct BlacklistChange
{
    const EngineFile& filter;
    const EngineFile& cache;
    std::vector<RestorableRecord> records;
    const juce::StringArray& errors;
};

/** The scan-list manager's model: the catalog of the engine's plug-ins, its search, and the
    blacklist and restore passes over the engine's files. Message thread only; every pass blocks
    while it reads and writes. */
class PloguePluginCatalogMgr
{
public:
    /** Finds the engine folder once; the catalog starts empty. */
    PloguePluginCatalogMgr();
    /** Works on the given engine folder. */
    explicit PloguePluginCatalogMgr (juce::File engineFolderToUse);

    /** Whether the host runs, through the check in force. */
    platform::ProcessPresence checkHost() const { return hostCheck ? hostCheck() : platform::ProcessPresence::unknown; }
    /** Replaces the host check (tests). */
    void setHostCheck (std::function<platform::ProcessPresence()> check) { hostCheck = std::move (check); }

    /** Rebuilds the catalog from the engine's files, after moving an older tool's store into place. */
    void load();
    /** The entries whose name, vendor and id text holds the trimmed search text, ignoring case. */
    std::vector<CatalogEntry> filterEntries (const juce::String& search) const;
    bool applyBlacklist (const juce::StringArray& ids);
    bool restore (const juce::StringArray& ids);
    void partitionPaths (const juce::StringArray& ids, juce::StringArray& vstIds, juce::StringArray& auIds) const;
    void migrateLegacyStores();

    const juce::File& getEngineFolder() const noexcept { return engineFolder; }
    const std::vector<CatalogEntry>& getEntries() const noexcept { return entries; }
    const juce::String& getStatusText() const noexcept { return statusText; }
    /** What went wrong in the last pass, one message each; empty after a clean one. */
    const juce::StringArray& getErrors() const noexcept { return errors; }
    /** The last pass changed nothing because the host runs (or may run) or a file could not be read. */
    bool wasRefused() const noexcept { return refused; }

private:
    enum class Pass { blacklist, restore };
    bool runPass (Pass pass, const juce::StringArray& ids);
    bool refuseWhileHostMayRun (Pass pass);
    bool refuseUnreadable (Pass pass, bool vst, bool au);
    bool blacklistVst (const juce::StringArray& ids);
    bool blacklistAu (const juce::StringArray& ids);
    bool restoreVst (const juce::StringArray& ids);
    bool restoreAu (const juce::StringArray& ids);
    bool finishBlacklist (const juce::File& filterFile, const juce::File& cacheFile, const BlacklistChange& change);
    bool finishRestore (const juce::File& filterFile, const juce::File& cacheFile, const RestoreResult& change, int kind);
    /** Store members for restored plug-ins the engine has no line for: the catalog's name and vendor, no line. */
    std::vector<RestorableRecord> keptNames (const juce::StringArray& keys, int kind) const;
    bool backUp (const juce::File& filterFile, const juce::File& cacheFile);
    bool writeBoth (const juce::File& filterFile, const EngineFile& filter, const juce::File& cacheFile, const EngineFile& cache);

    juce::File engineFolder;
    std::vector<CatalogEntry> entries;
    juce::String statusText;
    juce::StringArray errors;
    bool refused = false;
    std::function<platform::ProcessPresence()> hostCheck;
};

/** Catalog order: VST before AU, then vendor + name + id ignoring case. */
bool compareEntries (const CatalogEntry& a, const CatalogEntry& b);
} // namespace kyr
