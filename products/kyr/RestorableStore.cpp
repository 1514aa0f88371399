/*
 * Keeps the cache lines of blacklisted plug-ins in a JSON file, one member per plug-in key, and
 * finds them again for a restore. Changes read the whole store, edit the object in memory and
 * write it back as a whole. Lookups through RestoreSources read each store once and remember it,
 * so sources must be made anew to see later changes. findRestorable tries the current store, then
 * the stores of older folders, then the backed-up cache files. A record with an empty line holds
 * only a name and does not count as restorable.
 */
#include "products/kyr/RestorableStore.h"

#include "core/OutsideJson.h"
#include "products/kyr/CacheFormats.h"
#include "products/kyr/CacheWriting.h"
#include "products/kyr/EngineFile.h"
#include "products/kyr/EnginePaths.h"
#include "products/kyr/TimeText.h"

namespace kyr
{
namespace
{
// Ignores case, so two spellings of one folder count as the same and it is not searched again as
// an older one.
bool samePath (const juce::File& a, const juce::File& b)
{
    return a.getFullPathName().equalsIgnoreCase (b.getFullPathName());
}

juce::String quoted (const juce::String& text)
{
    return "\"" + juce::JSON::escapeString (text) + "\"";
}

bool writeStore (const juce::File& storeFile, juce::DynamicObject& object)
{
    return writeCacheFile (storeFile, storeText (object));
}

/** Renames a store that is not a JSON object to "restorable-known.corrupt-<time>.json" beside it. */
bool moveAside (const juce::File& storeFile)
{
    // The name must be free, so that two corrupt stores moved within the same time stamp do not
    // collide.
    const auto aside = storeFile.getSiblingFile (storeFile.getFileNameWithoutExtension() + ".corrupt-"
                                                 + fileTimeStamp (juce::Time::getCurrentTime()) + ".json")
                           .getNonexistentSibling (false);
    return storeFile.moveFileTo (aside);
}

/** The store to change, with a corrupt one already moved aside; null when it may not be written. */
juce::DynamicObject::Ptr storeToChange (const juce::File& storeFile)
{
    auto contents = readRestorableStore (storeFile);
    // A file that exists but cannot be read may still hold lines, and writing a new object over it
    // would lose them.
    if (contents.status == StoreContents::Status::unreadable)
        return nullptr;
    // The corrupt file has to be out of the way first, because the later write goes to the same
    // path. If the move fails, nothing is written.
    if (contents.status == StoreContents::Status::corrupt && ! moveAside (storeFile))
        return nullptr;
    return contents.object;
}
// The store must hold an object. A member counts only if it is an object with a line that is not
// empty, so the name-only records of a restore give nothing here.
std::optional<RestorableEntry> entryOf (const juce::var& store, const juce::String& key)
{
    const auto value = store.getDynamicObject()->getProperty (key);
    if (value.getDynamicObject() == nullptr || value.isArray() || value["line"].toString().isEmpty())
        return std::nullopt;
    return RestorableEntry { value["path"].toString(), value["line"].toString(), value["name"].toString(),
                             value["vendor"].toString() };
}

/** The store's object, read once for all lookups through these sources. */
const juce::var& storeReadOnce (const juce::File& storeFile, const RestoreSources& sources)
{
    // Stores are remembered under their full path, and what a missing or corrupt file gave is
    // remembered too. The collection sits behind a pointer, so it can be filled through const
    // sources.
    auto& stores = *sources.storesRead;
    auto read = stores.find (storeFile.getFullPathName());
    if (read == stores.end())
        read = stores.emplace (storeFile.getFullPathName(), loadRestorableStore (storeFile)).first;
    return read->second;
}

std::optional<RestorableEntry> lookupOnce (const juce::String& key, const juce::File& storeFile, const RestoreSources& sources)
{
    return entryOf (storeReadOnce (storeFile, sources), key);
}
} // namespace

// The counterpart of entryOf: it returns just the object members whose line is empty, with the
// path, name and vendor kept for them.
std::vector<RestorableRecord> restoredWithoutLine (const RestoreSources& sources)
{
    std::vector<RestorableRecord> records;
    if (auto* store = storeReadOnce (sources.storeFile, sources).getDynamicObject())
        for (const auto& [key, value] : store->getProperties())
            if (value.getDynamicObject() != nullptr && ! value.isArray() && value["line"].toString().isEmpty())
                records.push_back ({ key.toString(), value["path"].toString(), {}, value["name"].toString(), value["vendor"].toString() });
    return records;
}

RestoreSources RestoreSources::forEngineFolder (const juce::File& engineFolder)
{
    // The kyr:: prefix is needed because inside this struct the plain name means the member
    // backupFolder. The fields are filled by position: the store, the current backup folder, the
    // older one.
    return { restorableStoreFile (engineFolder), kyr::backupFolder (engineFolder), quorvelBackupFolder (engineFolder) };
}

// Tells four cases apart, since callers treat them differently: a missing store can be started, an
// unreadable one must be left alone, and a corrupt one is moved aside before a write. Valid JSON
// that is not an object, such as [1, 2], counts as corrupt.
StoreContents readRestorableStore (const juce::File& storeFile)
{
    StoreContents contents;
    const auto file = EngineFile::read (storeFile);
    if (file.getStatus() != EngineFile::Status::read)
    {
        contents.status = file.isUnreadable() ? StoreContents::Status::unreadable : StoreContents::Status::missing;
        return contents;
    }
    juce::var parsed;
    if (utils::parseOutsideJson (file.text(), parsed).wasOk() && parsed.getDynamicObject() != nullptr && ! parsed.isArray())
    {
        contents.status = StoreContents::Status::read;
        contents.object = parsed.getDynamicObject();
    }
    else
        contents.status = StoreContents::Status::corrupt;
    return contents;
}

juce::var loadRestorableStore (const juce::File& storeFile)
{
    // The status is dropped here, so a lookup cannot tell a missing store from a corrupt one. The
    // var shares ownership of the object, which therefore outlives the local contents.
    return juce::var (readRestorableStore (storeFile).object.get());
}

// Writes each field as a string and each member as an object of one level. For example {"a":
// {"line": 5}, "b": 3} becomes {"a": {"line": "5"}, "b": {}} and a line end.
juce::String storeText (juce::DynamicObject& object)
{
    juce::StringArray members;
    for (const auto& member : object.getProperties())
    {
        juce::StringArray fields;
        if (auto* value = member.value.getDynamicObject())
            for (const auto& field : value->getProperties())
                fields.add (quoted (field.name.toString()) + ": " + quoted (field.value.toString()));
        members.add (quoted (member.name.toString()) + ": {" + fields.joinIntoString (", ") + "}");
    }
    return "{" + members.joinIntoString (", ") + "}" + newLine();
}

bool saveRestorableStore (const juce::File& storeFile, const std::vector<RestorableRecord>& records)
{
    // Returns before the store is read, so a call without records neither creates a file nor moves
    // a corrupt one aside.
    if (records.empty())
        return true;
    auto object = storeToChange (storeFile);
    if (object == nullptr)
        return false;
    // Taken once, so the records of one call carry the same time.
    const auto savedAt = isoTimeText (juce::Time::getCurrentTime());
    for (const auto& record : records)
    {
        auto value = new juce::DynamicObject();
        value->setProperty ("path", record.path);
        value->setProperty ("line", record.line);
        value->setProperty ("name", record.name);
        value->setProperty ("vendor", record.vendor);
        value->setProperty ("savedAt", savedAt);
        // Replaces the whole member when the key is already there; no field of the older record
        // survives. The var takes ownership of the new object.
        object->setProperty (record.key, juce::var (value));
    }
    return writeStore (storeFile, *object);
}

// Keys the store does not have are passed over. If none was found the file is not rewritten, and
// the call succeeds.
bool removeFromRestorableStore (const juce::File& storeFile, const juce::StringArray& keys)
{
    auto contents = readRestorableStore (storeFile);
    bool removed = false;
    for (const auto& key : keys)
        if (contents.object->hasProperty (key))
        {
            contents.object->removeProperty (key);
            removed = true;
        }
    return ! removed || writeStore (storeFile, *contents.object);
}

// Reads the file on each call, unlike the lookups through RestoreSources, so it sees the latest
// contents.
std::optional<RestorableEntry> lookupRestorableStore (const juce::String& key, const juce::File& storeFile)
{
    return entryOf (loadRestorableStore (storeFile), key);
}

// The stores come before the backups, and the first hit ends the search. baseName is the cache
// file's name without its extension; it selects the backups to look through and their format.
std::optional<RestorableEntry> findRestorable (const juce::String& key, const RestoreSources& sources,
                                               const juce::String& baseName)
{
    if (auto found = lookupOnce (key, sources.storeFile, sources))
        return found;

    const juce::File olderFolders[] = { sources.backupFolder.getSiblingFile ("TessbrinBackups"),
                                        sources.backupFolder.getSiblingFile ("QuorvelBackups"),
                                        sources.olderBackupFolder };
    const auto unset = juce::File();
    // An unset folder is skipped, and so is one that leads back to the current store, which was
    // already tried. A folder listed twice costs no second read of its store, as that is
    // remembered by path.
    for (const auto& folder : olderFolders)
        if (folder != unset && ! samePath (folder, sources.storeFile.getParentDirectory())
            && ! samePath (storeFileIn (folder), sources.storeFile))
            if (auto found = lookupOnce (key, storeFileIn (folder), sources))
                return found;

    if (auto found = searchBackupCaches (sources.backupFolder, key, baseName))
        return found;
    // The current backup folder was searched just above, so it is left out here.
    for (const auto& folder : olderFolders)
        if (folder != unset && folder.isDirectory() && ! samePath (folder, sources.backupFolder))
            if (auto found = searchBackupCaches (folder, key, baseName))
                return found;
    return std::nullopt;
}

std::optional<RestorableEntry> searchBackupCaches (const juce::File& folder, const juce::String& key,
                                                   const juce::String& baseName)
{
    if (! folder.isDirectory())
        return std::nullopt;
    std::vector<juce::File> backups;
    // The dot after baseName keeps similar names apart: for "list", the file "list.1.cache" is
    // taken and "list2.1.cache" is not.
    for (const auto& child : folder.findChildFiles (juce::File::findFiles, false, "*.cache"))
        if (child.getFileName().startsWith (baseName + ".") && child.getFileName().endsWith (".cache"))
            backups.push_back (child);
    // Newest first, so the most recent backup that has the key supplies the line. Equal times are
    // ordered by path, which keeps the result the same from run to run.
    std::sort (backups.begin(), backups.end(), [] (const juce::File& a, const juce::File& b)
    {
        const auto ta = a.getLastModificationTime(), tb = b.getLastModificationTime();
        if (ta != tb)
            return ta > tb;
        return lessIgnoringCase (a.getFullPathName(), b.getFullPathName());
    });

    // The two kinds have different cache formats, and the prefix of the name tells which reader to
    // use.
    const bool au = baseName.startsWith ("au_");
    for (const auto& backup : backups)
    {
        const auto text = readEngineText (backup);
        if (au)
        {
            for (const auto& entry : readAuCacheFile (text))
                if (entry.key == key)
                    return RestorableEntry { entry.key, entry.line, entry.name, entry.vendor };
        }
        else
        {
            for (const auto& entry : readVstCacheFile (text))
                if (entry.pathKey() == key)
                    return RestorableEntry { entry.path(), entry.line, entry.name, entry.vendor };
        }
    }
    return std::nullopt;
}
} // namespace kyr
