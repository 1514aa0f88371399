/*
 * Builds a sorted catalog of the engine's VST and AU plug-ins and moves plug-ins between scan list
 * and blacklist by rewriting the engine's files. Both passes run through runPass: refusals come
 * first, then the ids are split by kind, each kind's change is computed in memory from the files,
 * and finishBlacklist or finishRestore puts it on disk before load() rebuilds the catalog. Within
 * a pass the catalog only tells the kind of an id and supplies names for keptNames. The restorable
 * store gains lines before a blacklist cuts them from the cache and gives them up only after a
 * restore has written them back.
 */
#include "products/kyr/PloguePluginCatalogMgr.h"

#include "platform/FileWriting.h"
#include "products/kyr/CacheWriting.h"
#include "products/kyr/EnginePaths.h"

#include <juce_events/juce_events.h>

#include <map>

namespace kyr
{
PloguePluginCatalogMgr::PloguePluginCatalogMgr() : PloguePluginCatalogMgr (findEngineFolder()) {}

PloguePluginCatalogMgr::PloguePluginCatalogMgr (juce::File engineFolderToUse)
    : engineFolder (std::move (engineFolderToUse)), hostCheck (&sibeliusPresence)
{
}

// The id comes last in the compared text, so two plug-ins with the same vendor and name still get
// a fixed order.
bool compareEntries (const CatalogEntry& a, const CatalogEntry& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind;
    return lessIgnoringCase (a.vendor + " " + a.name + " " + a.id, b.vendor + " " + b.name + " " + b.id);
}

// A store already in place wins outright. Otherwise the first older folder that holds one supplies
// it, and a store in the second is not merged in.
void PloguePluginCatalogMgr::migrateLegacyStores()
{
    const auto store = restorableStoreFile (engineFolder);
    if (store.exists())
        return;
    for (const auto& older : { tessbrinBackupFolder (engineFolder), quorvelBackupFolder (engineFolder) })
        if (storeFileIn (older).existsAsFile())
        {
            backupFolder (engineFolder).createDirectory();
            platform::copyFileContent (storeFileIn (older), store);
            return;
        }
}

void PloguePluginCatalogMgr::load()
{
    JUCE_ASSERT_MESSAGE_THREAD
    migrateLegacyStores();
    // Cleared before the folder check, so a missing engine folder gives an empty catalog and not
    // the previous one.
    entries.clear();
    if (! engineFolder.isDirectory())
        return;
    // Created after the migration, because a store is read once per RestoreSources and a copy
    // arriving later would go unseen. Both kinds share it, so the store is not read twice.
    const auto sources = RestoreSources::forEngineFolder (engineFolder);
    entries = loadVstLists (vstPaths (engineFolder), sources);
    const auto au = loadAuLists (auPaths (engineFolder), sources);
    entries.insert (entries.end(), au.begin(), au.end());
    std::sort (entries.begin(), entries.end(), compareEntries);
}

std::vector<CatalogEntry> PloguePluginCatalogMgr::filterEntries (const juce::String& search) const
{
    // Name, vendor and id are searched as one text joined by spaces, so "verb acme" finds "Reverb"
    // by "Acme". The words are not matched separately, and hits keep the catalog order.
    const auto needle = search.trim().toLowerCase();
    std::vector<CatalogEntry> found;
    for (const auto& entry : entries)
        if (needle.isEmpty() || (entry.name + " " + entry.vendor + " " + entry.id).toLowerCase().contains (needle))
            found.push_back (entry);
    return found;
}

// An id in the catalog goes by its entry's kind. For others the text decides: AU needs a semicolon
// and no slash of either sort, so "aufx;abcd;efgh" is AU, while "C:\fx\a.dll" and "plain" are VST.
void PloguePluginCatalogMgr::partitionPaths (const juce::StringArray& ids, juce::StringArray& vstIds,
                                             juce::StringArray& auIds) const
{
    std::map<juce::String, bool> isAuById;
    for (const auto& e : entries)
        isAuById.emplace (e.id, e.kind == CatalogEntry::au);
    for (const auto& id : ids)
    {
        const auto entry = isAuById.find (id);
        const bool isAu = entry != isAuById.end() ? entry->second : ! (id.containsAnyOf ("/\\") || ! id.containsChar (';'));
        (isAu ? auIds : vstIds).add (id);
    }
}

bool PloguePluginCatalogMgr::applyBlacklist (const juce::StringArray& ids) { return runPass (Pass::blacklist, ids); }
bool PloguePluginCatalogMgr::restore (const juce::StringArray& ids) { return runPass (Pass::restore, ids); }

// Returns true only when each kind involved finished without errors. An empty id list changes no
// plug-in and still reports success, provided that neither refusal applies.
bool PloguePluginCatalogMgr::runPass (Pass pass, const juce::StringArray& ids)
{
    JUCE_ASSERT_MESSAGE_THREAD
    statusText.clear();
    errors.clear();
    refused = false;
    if (refuseWhileHostMayRun (pass))
        return false;

    juce::StringArray vstIds, auIds;
    partitionPaths (ids, vstIds, auIds);
    // Both kinds are checked before either is written, so an unreadable AU file cannot stop a
    // mixed pass after its VST half is already on disk.
    if (refuseUnreadable (pass, ! vstIds.isEmpty(), ! auIds.isEmpty()))
        return false;

    const bool blacklisting = pass == Pass::blacklist;
    // The call stands left of "&& ok", so the AU half runs even when the VST half failed. With VST
    // failing and AU succeeding, ok ends false and the status says "finished with errors."
    bool ok = true;
    if (! vstIds.isEmpty())
        ok = (blacklisting ? blacklistVst (vstIds) : restoreVst (vstIds)) && ok;
    if (! auIds.isEmpty())
        ok = (blacklisting ? blacklistAu (auIds) : restoreAu (auIds)) && ok;

    // Runs after a failed half as well, so the catalog shows what the files now hold.
    load();
    statusText = juce::String (blacklisting ? "Blacklist" : "Restore")
                 + (ok ? " applied." : " finished with errors.");
    return ok;
}

// An unknown answer refuses just as a running host does; checkHost() also gives unknown when no
// check is set. The status text is added to the errors too, so a caller reading either one learns
// the reason.
bool PloguePluginCatalogMgr::refuseWhileHostMayRun (Pass pass)
{
    const auto presence = checkHost();
    if (presence == platform::ProcessPresence::absent)
        return false;
    if (presence == platform::ProcessPresence::running)
        statusText = pass == Pass::blacklist ? "Quit Sibelius before applying blacklist."
                                             : "Quit Sibelius before restoring plugins.";
    else
        statusText = "Could not tell whether Sibelius is running, so nothing was changed.";
    errors.add (statusText);
    refused = true;
    return true;
}

bool PloguePluginCatalogMgr::refuseUnreadable (Pass pass, bool vst, bool au)
{
    // The store is checked in both passes, the list files only for the kinds taking part. A
    // missing file does not refuse the pass, since only the unreadable state counts here.
    juce::Array<juce::File> files { restorableStoreFile (engineFolder) };
    if (vst)
        for (const auto& file : vstPaths (engineFolder))
            files.add (file);
    if (au)
        for (const auto& file : auPaths (engineFolder))
            files.add (file);
    for (const auto& file : files)
        if (EngineFile::read (file).isUnreadable())
        {
            statusText = juce::String (pass == Pass::blacklist ? "Blacklist" : "Restore") + " stopped: "
                         + file.getFileName() + " cannot be read, so nothing was changed.";
            errors.add (statusText);
            refused = true;
            return true;
        }
    return false;
}

// Both files are backed up before either is written. If the second backup fails, the caller stops
// with both lists still as they were.
bool PloguePluginCatalogMgr::backUp (const juce::File& filterFile, const juce::File& cacheFile)
{
    for (const auto& file : { filterFile, cacheFile })
        if (! backupCacheFile (file, backupFolder (engineFolder), file.getFileNameWithoutExtension()))
        {
            errors.add ("Could not back up " + file.getFileName() + ", so it was not changed.");
            return false;
        }
    return true;
}

bool PloguePluginCatalogMgr::writeBoth (const juce::File& filterFile, const EngineFile& filter,
                                        const juce::File& cacheFile, const EngineFile& cache)
{
    // The cache is written only after its filter, so a plug-in never leaves both lists.
    for (const auto& [file, content] : { std::pair (filterFile, &filter), std::pair (cacheFile, &cache) })
        if (! writeCacheFile (file, *content))
        {
            errors.add ("Could not write " + file.getFileName() + ".");
            return false;
        }
    return true;
}

// Errors for single plug-ins do not stop the others: the computed change is still written, and the
// result is false because change.errors is not empty.
bool PloguePluginCatalogMgr::finishBlacklist (const juce::File& filterFile, const juce::File& cacheFile,
                                              const BlacklistChange& change)
{
    errors.addArray (change.errors);
    if (! backUp (filterFile, cacheFile))
        return false;
    // The lines are kept in the store before they leave the cache, so none is ever lost.
    if (! saveRestorableStore (restorableStoreFile (engineFolder), change.records))
    {
        errors.add ("Could not save the restorable store, so " + cacheFile.getFileName() + " was not changed.");
        return false;
    }
    return writeBoth (filterFile, change.filter, cacheFile, change.cache) && change.errors.isEmpty();
}

// Must run before the pass reloads the catalog, since the names come from the entries shown until
// then. VST ids are matched by pathKey and AU ids by their trimmed text; a key with no entry of
// that kind is skipped.
std::vector<RestorableRecord> PloguePluginCatalogMgr::keptNames (const juce::StringArray& keys, int kind) const
{
    std::map<juce::String, const CatalogEntry*> byKey;
    for (const auto& entry : entries)
        if (entry.kind == kind)
            byKey.emplace (kind == CatalogEntry::vst ? pathKey (entry.id) : entry.id.trim(), &entry);
    std::vector<RestorableRecord> records;
    // The empty third field is the line. It marks the record as a name only: lookups in the store
    // pass over it, and restoredWithoutLine lists it.
    for (const auto& key : keys)
        if (const auto found = byKey.find (key); found != byKey.end())
            records.push_back ({ key, kind == CatalogEntry::vst ? found->second->id : key, {}, found->second->name, found->second->vendor });
    return records;
}

bool PloguePluginCatalogMgr::finishRestore (const juce::File& filterFile, const juce::File& cacheFile,
                                            const RestoreResult& change, int kind)
{
    errors.addArray (change.errors);
    if (! backUp (filterFile, cacheFile) || ! writeBoth (filterFile, change.filter, cacheFile, change.cache))
        return false;
    // Only now are the restored lines back in place, so the store may let go of them; a plug-in the
    // engine has no line for keeps the name it was shown by there, until the engine lists it again.
    auto released = change.restoredKeys;
    for (const auto& key : change.keysWithoutLine)
        released.removeString (key);
    const auto store = restorableStoreFile (engineFolder);
    if (! saveRestorableStore (store, keptNames (change.keysWithoutLine, kind)) || ! removeFromRestorableStore (store, released))
    {
        errors.add ("Could not update the restorable store.");
        return false;
    }
    return change.errors.isEmpty();
}

bool PloguePluginCatalogMgr::blacklistVst (const juce::StringArray& ids)
{
    const auto paths = vstPaths (engineFolder);
    // The second VST file is only read, as input to the change; the filter and the cache are the
    // two that get written.
    const auto result = applyVstChanges (EngineFile::read (paths[0]), EngineFile::read (paths[1]),
                                         EngineFile::read (paths[2]), ids);
    std::vector<RestorableRecord> records;
    for (const auto& removed : result.removed)
        records.push_back ({ removed.pathKey(), removed.path(), removed.line, removed.name, removed.vendor });
    // BlacklistChange holds references into result, so it must be used up before this method
    // returns.
    return finishBlacklist (paths[0], paths[2], { result.filter, result.cache, records, result.errors });
}

bool PloguePluginCatalogMgr::blacklistAu (const juce::StringArray& ids)
{
    const auto paths = auPaths (engineFolder);
    // An AU plug-in has no separate path here, so its key fills both the key and the path of the
    // record below.
    const auto result = applyAuChanges (EngineFile::read (paths[0]), EngineFile::read (paths[1]), ids,
                                        RestoreSources::forEngineFolder (engineFolder));
    std::vector<RestorableRecord> records;
    for (const auto& removed : result.removed)
        records.push_back ({ removed.key, removed.key, removed.line, removed.name, removed.vendor });
    return finishBlacklist (paths[0], paths[1], { result.filter, result.cache, records, result.errors });
}

bool PloguePluginCatalogMgr::restoreVst (const juce::StringArray& ids)
{
    // The files are read afresh, as are the sources, so lines saved by an earlier blacklist pass
    // can be found.
    const auto paths = vstPaths (engineFolder);
    return finishRestore (paths[0], paths[2], restoreVstEntries (EngineFile::read (paths[0]), EngineFile::read (paths[2]), ids,
                                                                 RestoreSources::forEngineFolder (engineFolder)),
                          CatalogEntry::vst);
}

bool PloguePluginCatalogMgr::restoreAu (const juce::StringArray& ids)
{
    const auto paths = auPaths (engineFolder);
    return finishRestore (paths[0], paths[1], restoreAuEntries (EngineFile::read (paths[0]), EngineFile::read (paths[1]), ids,
                                                                RestoreSources::forEngineFolder (engineFolder)),
                          CatalogEntry::au);
}
} // namespace kyr
