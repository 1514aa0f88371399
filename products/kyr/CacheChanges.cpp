/*
 * Blacklists plugins by listing them in a filter file and dropping their lines from a cache file,
 * and restores them the other way round. Ids and lines meet through keys: a path key for VST, the
 * parsed entry's key for AU. The edits are made on the files inside the returned result, not on
 * the arguments. An id that cannot be handled adds an error there and is skipped, while the others
 * go on; lines are removed after the loop over the ids, for all accepted ids together.
 */
#include "products/kyr/CacheChanges.h"

#include "core/ShownText.h"
#include "products/kyr/EnginePaths.h"

#include <algorithm>
#include <set>

namespace kyr
{
namespace
{
const juce::String auMarkerValue { "1048578" };

template <typename Entry>
std::vector<Entry> parseAll (const EngineFile& file, std::optional<Entry> (*parse) (const juce::String&))
{
    // Blank lines and lines the parser rejects are passed over without an error, so one odd line
    // does not stop the reading of the rest.
    std::vector<Entry> entries;
    for (const auto& line : file.getLines())
        if (const auto trimmed = line.text.trim(); trimmed.isNotEmpty())
            if (auto entry = parse (trimmed))
                entries.push_back (std::move (*entry));
    return entries;
}

/** Removes the lines whose parsed entry the predicate picks; returns those entries in file order. */
template <typename Entry>
std::vector<Entry> removeEntries (EngineFile& file, std::optional<Entry> (*parse) (const juce::String&),
                                  const std::function<bool (const Entry&)>& picks)
{
    std::vector<Entry> removed;
    file.removeLines ([&] (const juce::String& trimmed)
    {
        // A line that does not parse is kept, so content this code does not understand survives
        // the edit.
        const auto entry = parse (trimmed);
        if (! entry || ! picks (*entry))
            return false;
        removed.push_back (*entry);
        return true;
    });
    return removed;
}

// How one kind keys its ids and its filter and cache lines.
using KeyOf = std::optional<juce::String> (*) (const juce::String&);
juce::String trimmedKey (const juce::String& id) { return id.trim(); }
// These four share one signature so that KindKeys can hold them as plain function pointers. A line
// that does not parse has no key and so matches no id.
std::optional<juce::String> vstFilterKey (const juce::String& t) { auto e = parseFileListLine (t); return e ? std::optional (e->pathKey()) : std::nullopt; }
std::optional<juce::String> vstCacheKey (const juce::String& t) { auto e = parseVstCacheLine (t); return e ? std::optional (e->pathKey()) : std::nullopt; }
std::optional<juce::String> auFilterKey (const juce::String& t) { auto e = parseAuFilterLine (t); return e ? std::optional (e->key) : std::nullopt; }
std::optional<juce::String> auCacheKey (const juce::String& t) { auto e = parseAuCacheLine (t); return e ? std::optional (e->key) : std::nullopt; }

struct KindKeys
{
    juce::String (*keyOfId) (const juce::String&);
    KeyOf filterKey, cacheKey;
    const char* backupBaseName;
};

std::set<juce::String> keysOf (const EngineFile& file, KeyOf keyOf)
{
    std::set<juce::String> keys;
    for (const auto& line : file.getLines())
        if (const auto trimmed = line.text.trim(); trimmed.isNotEmpty())
            if (const auto key = keyOf (trimmed))
                keys.insert (*key);
    return keys;
}

/** Takes the ids the filter lists off it, and puts back the saved cache line of each that the
    cache lacks; an id whose saved line cannot be written stays blacklisted. */
RestoreResult restoreKind (const EngineFile& filter, const EngineFile& cache, const juce::StringArray& ids,
                           const RestoreSources& sources, const KindKeys& kind)
{
    RestoreResult result { filter, cache, {}, {}, {} };
    // Both key sets are read once, before the loop. Only the cache's set grows with the lines put
    // back, so it keeps matching result.cache.
    const auto filterKeys = keysOf (filter, kind.filterKey);
    auto cached = keysOf (cache, kind.cacheKey);
    std::set<juce::String> restored;
    for (const auto& id : ids)
    {
        const auto k = kind.keyOfId (id);
        // An id that the filter does not list has nothing to undo, and a repeated id is taken only
        // once. An id that failed is not in the restored set, so a repeat of it is tried again.
        if (id.isEmpty() || filterKeys.count (k) == 0 || restored.count (k) > 0)
            continue;
        // A plugin whose line is still in the cache needs no saved one; only its filter lines go.
        if (cached.count (k) == 0)
            if (const auto saved = findRestorable (k, sources, kind.backupBaseName))
            {
                if (! result.cache.appendLine (saved->line))
                {
                    result.errors.add (utils::shownText (id) + ": the saved line cannot be written in the cache file's encoding");
                    continue;
                }
                cached.insert (k);
            }
        restored.insert (k);
        result.restoredKeys.add (k);
        // Having no saved line does not stop the restore: the id still leaves the filter, and its
        // key is reported here so that the caller can tell that the cache has no line for it.
        if (cached.count (k) == 0)
            result.keysWithoutLine.add (k);
    }
    // Removes every filter line with a restored key, which matters for AU, where one plugin can
    // have two lines.
    result.filter.removeLines ([&] (const juce::String& trimmed)
    {
        const auto key = kind.filterKey (trimmed);
        return key && restored.count (*key) > 0;
    });
    return result;
}

std::optional<juce::File> existingFile (const juce::String& candidate)
{
    // Only an absolute path can name a file here; a Windows path never does.
    if (! candidate.startsWithChar ('/') || ! juce::File (candidate).existsAsFile())
        return std::nullopt;
    return juce::File (candidate);
}
} // namespace

std::optional<FileListEntry> filterEntryForPath (const juce::String& id, const std::map<juce::String, FileListEntry>& fileList,
                                                 juce::String& error)
{
    // A listed entry wins over the disk, so a plugin whose file is gone can still be blacklisted
    // with its recorded data.
    if (const auto listed = fileList.find (pathKey (id)); listed != fileList.end())
        return listed->second;
    auto file = existingFile (id);
    if (! file)
        file = existingFile (id.replaceCharacter ('/', '\\'));
    if (! file)
    {
        error = "Plugin file not found and not in filelist: " + id;
        return std::nullopt;
    }
    // The time goes from milliseconds to whole seconds, with the rest cut off: 1500999 becomes
    // 1500.
    return FileListEntry (file->getFullPathName().replaceCharacter ('\\', '/'), file->getSize(),
                          file->getLastModificationTime().toMilliseconds() / 1000);
}

VstBlacklistResult applyVstChanges (const EngineFile& filter, const EngineFile& fileList, const EngineFile& cache,
                                    const juce::StringArray& ids)
{
    VstBlacklistResult result { filter, cache, {}, {} };
    std::map<juce::String, FileListEntry> listed;
    // When a path is listed twice, the later line wins.
    for (auto& entry : parseAll (fileList, &parseFileListLine))
        listed.insert_or_assign (entry.pathKey(), entry);
    auto filterKeys = keysOf (filter, &vstFilterKey);

    std::set<juce::String> removal;
    for (const auto& id : ids)
    {
        if (id.isEmpty())
            continue;
        const auto k = pathKey (id);
        // An id already in the filter gets no second line, but still goes on to have its cache
        // line removed.
        if (filterKeys.count (k) == 0)
        {
            juce::String error;
            const auto entry = filterEntryForPath (id, listed, error);
            if (entry && ! result.filter.appendLine (entry->key()))
                error = "the filter line cannot be written in the filter file's encoding";
            if (error.isNotEmpty())
            {
                result.errors.add (utils::shownText (id) + ": " + error);
                continue;
            }
            // Keeps the set in step with the appended line, so the same plugin given twice is
            // written once.
            filterKeys.insert (entry->pathKey());
        }
        // Reached only when the filter lists the plugin. An id that failed above keeps its cache
        // line, so it does not vanish from the cache without being in the filter.
        removal.insert (k);
    }
    result.removed = removeEntries<VstCacheEntry> (result.cache, &parseVstCacheLine,
                                                   [&] (const VstCacheEntry& e) { return removal.count (e.pathKey()) > 0; });
    return result;
}

std::vector<AuFilterEntry> auFilterLines (const AuCacheEntry& entry)
{
    // An entry without a filter value counts as "1" and gives two lines, with the values "1" and
    // "1048578". An entry whose own value is already "1048578" gives just one, so no line is
    // doubled.
    const auto own = entry.filterValue.isNotEmpty() ? entry.filterValue : juce::String ("1");
    juce::StringArray values { own };
    if (own != auMarkerValue)
        values.add (auMarkerValue);
    std::vector<AuFilterEntry> lines;
    for (const auto& value : values)
        lines.push_back ({ entry.key, value, entry.vendor,
                           entry.keyFirst + ";" + entry.keySecond + ";" + entry.keyThird + ";" + value + ";" + entry.vendor });
    return lines;
}

std::optional<AuCacheEntry> findAuCacheEntry (const juce::String& key, const std::map<juce::String, AuCacheEntry>& cache,
                                              const RestoreSources& sources)
{
    if (const auto found = cache.find (key); found != cache.end())
        return found->second;
    // The present cache is asked first. A saved line is parsed as if it were a cache file of one
    // line, so it yields the same kind of entry.
    if (const auto saved = findRestorable (key, sources, "au_x64"))
        if (const auto entries = readAuCacheFile (saved->line + "\n"); ! entries.empty())
            return entries.front();
    return std::nullopt;
}

AuBlacklistResult applyAuChanges (const EngineFile& filter, const EngineFile& cache, const juce::StringArray& ids,
                                  const RestoreSources& sources)
{
    AuBlacklistResult result { filter, cache, {}, {} };
    std::map<juce::String, AuCacheEntry> cached;
    for (auto& entry : parseAll (cache, &parseAuCacheLine))
        cached[entry.key] = entry;

    // The filter's values by key, kept current as ids are taken, so each id is decided without
    // reading the filter again; the replaced keys leave the file in one pass at the end.
    std::map<juce::String, juce::StringArray> filterValues;
    for (const auto& line : parseAll (filter, &parseAuFilterLine))
        filterValues[line.key].add (line.value);
    std::set<juce::String> removal, replaced;
    std::vector<AuFilterEntry> added;
    for (const auto& id : ids)
    {
        const auto k = id.trim();
        if (id.isEmpty())
            continue;
        // The search covers the saved lines too, so a plugin already gone from the cache can still
        // be added to the filter.
        const auto entry = findAuCacheEntry (k, cached, sources);
        if (! entry)
        {
            result.errors.add (utils::shownText (id) + ": AU plugin not found in au_x64.cache (or restorable backup)");
            continue;
        }
        const auto own = entry->filterValue.isNotEmpty() ? entry->filterValue : juce::String ("1");
        // The lookup creates an empty list for an unknown key, so a plugin new to the filter
        // enters this branch. One whose own value is already there keeps its filter lines as they
        // are.
        if (! filterValues[k].contains (own))
        {
            const auto lines = auFilterLines (*entry);
            // All lines are tested before anything is recorded. Otherwise the old lines of a key
            // could be removed at the end with no writable line to take their place.
            if (! std::all_of (lines.begin(), lines.end(), [&] (const AuFilterEntry& l) { return result.filter.canEncode (l.line); }))
            {
                result.errors.add (utils::shownText (id) + ": the filter lines cannot be written in the filter file's encoding");
                continue;
            }
            replaced.insert (k);
            // The values now describe the file as it will be, so a repeat of the id finds its own
            // value and adds no more lines.
            filterValues[k].clear();
            for (const auto& line : lines)
            {
                added.push_back (line);
                filterValues[k].add (line.value);
            }
        }
        removal.insert (k);
    }
    // The old lines must go before the new ones are appended: both have the same keys, so the
    // other order would remove the new lines as well.
    result.filter.removeLines ([&] (const juce::String& t) { const auto e = parseAuFilterLine (t); return e && replaced.count (e->key) > 0; });
    for (const auto& line : added)
        result.filter.appendLine (line.line);
    result.removed = removeEntries<AuCacheEntry> (result.cache, &parseAuCacheLine,
                                                  [&] (const AuCacheEntry& e) { return removal.count (e.key) > 0; });
    return result;
}

RestoreResult restoreVstEntries (const EngineFile& filter, const EngineFile& cache, const juce::StringArray& ids,
                                 const RestoreSources& sources)
{
    // The fields are given by position, and the filter and cache functions have the same type, so
    // the compiler would not notice if they were swapped.
    return restoreKind (filter, cache, ids, sources, { &pathKey, &vstFilterKey, &vstCacheKey, "vst_x64" });
}

RestoreResult restoreAuEntries (const EngineFile& filter, const EngineFile& cache, const juce::StringArray& ids,
                                const RestoreSources& sources)
{
    return restoreKind (filter, cache, ids, sources, { &trimmedKey, &auFilterKey, &auCacheKey, "au_x64" });
}
} // namespace kyr
