#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

/** The restorable store "restorable-known.json": the cache lines that blacklisting took out of
    the engine's caches, kept so a restore can put them back; and the search for a saved line in
    the store, the older tools' stores and the cache backups. */
namespace kyr
{
/** One cache line handed to the store. */
struct RestorableRecord
{
    juce::String key, path, line, name, vendor;
};

/** A saved cache line found again. */
struct RestorableEntry
{
    juce::String path, line, name, vendor;
};

/** Where saved cache lines are looked for. A pass makes its sources once, and their copies share
    the stores read through them, so a pass reads each store once however many plug-ins it looks up. */
struct RestoreSources
{
    juce::File storeFile, backupFolder, olderBackupFolder;
    /** The stores' objects read so far, by full path. */
    std::shared_ptr<std::map<juce::String, juce::var>> storesRead = std::make_shared<std::map<juce::String, juce::var>>();

    static RestoreSources forEngineFolder (const juce::File& engineFolder);
};

/** The store file as read: its object, or why there is none. */
struct StoreContents
{
    enum class Status { missing, read, corrupt, unreadable };
    Status status = Status::missing;
    juce::DynamicObject::Ptr object = new juce::DynamicObject();
};

StoreContents readRestorableStore (const juce::File& storeFile);
/** The store's object; empty when the file is missing, unreadable or not a JSON object. */
juce::var loadRestorableStore (const juce::File& storeFile);

/** The object on one line, members in order, CR LF after it. */
juce::String storeText (juce::DynamicObject& object);

/** Adds or replaces the records' members (all with one "savedAt"). A store that is not a JSON
    object is moved aside first, never overwritten. True when the records are in the file
    (or there were none); false when the store could not be read, moved aside or written. */
bool saveRestorableStore (const juce::File& storeFile, const std::vector<RestorableRecord>& records);
/** Removes the keys; writes only when one was there. False when a needed write failed. */
bool removeFromRestorableStore (const juce::File& storeFile, const juce::StringArray& keys);

std::optional<RestorableEntry> lookupRestorableStore (const juce::String& key, const juce::File& storeFile);
/** The members of the sources' own store without a saved line: plug-ins restored while no line
    of theirs was saved anywhere, kept under the name and vendor the catalog showed them by until
    the engine lists them again. Lookups take such a member as absent. */
std::vector<RestorableRecord> restoredWithoutLine (const RestoreSources& sources);
/** Store, older stores, own cache backups, older cache backups; the first hit wins. */
std::optional<RestorableEntry> findRestorable (const juce::String& key, const RestoreSources& sources,
                                               const juce::String& baseName);
/** The newest backup "<baseName>.*.cache" of the folder that holds a line for the key. */
std::optional<RestorableEntry> searchBackupCaches (const juce::File& folder, const juce::String& key,
                                                   const juce::String& baseName);
} // namespace kyr
