#include "products/kyr/CacheFormats.h"

#include "products/kyr/EngineFile.h"
#include "products/kyr/EnginePaths.h"
#include "products/kyr/RestorableStore.h"

#include <map>

namespace kyr
{
namespace
{
/** One pass over the line's bytes: indexing a UTF-8 text by position walks it from its start
    each time, and no byte of a longer UTF-8 sequence equals an ASCII separator. */
juce::StringArray splitFields (const juce::String& line, char separator)
{
    juce::StringArray fields;
    const char* start = line.toRawUTF8();
    for (const char* p = start;; ++p)
    {
        if (*p != 0 && *p != separator)
            continue;
        fields.add (juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (p)));
        if (*p == 0)
            break;
        start = p + 1;
    }
    return fields;
}

juce::String fileNameOf (const juce::String& path)
{
    const auto cut = std::max (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    return path.substring (cut + 1);
}

template <typename Entry>
std::vector<Entry> readLines (const juce::String& text, std::optional<Entry> (*parse) (const juce::String&))
{
    std::vector<Entry> entries;
    for (const auto& line : trimmedLines (text))
        if (auto entry = parse (line))
            entries.push_back (std::move (*entry));
    return entries;
}

template <typename Map>
std::vector<CatalogEntry> sortedValues (const Map& map, const std::function<juce::String (const CatalogEntry&)>& sortText)
{
    std::vector<CatalogEntry> entries;
    for (const auto& [key, entry] : map)
        entries.push_back (entry);
    std::sort (entries.begin(), entries.end(), [&] (const CatalogEntry& a, const CatalogEntry& b)
    {
        return lessIgnoringCase (sortText (a), sortText (b));
    });
    return entries;
}
} // namespace

juce::int64 parseNumber (const juce::String& field)
{
    auto p = field.getCharPointer();
    while (! p.isEmpty() && juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    juce::uint64 value = 0;
    for (; ! p.isEmpty() && juce::CharacterFunctions::isDigit (*p); ++p)
        value = value * 10 + (juce::uint64) (*p - '0');
    return negative ? (juce::int64) (0 - value) : (juce::int64) value;
}

juce::String makeFileListKey (const juce::String& path, juce::int64 fileSize, juce::int64 modificationTime)
{
    const juce::String bar = juce::String::charToString (keySeparator());
    return path + bar + juce::String (fileSize) + bar + juce::String (modificationTime);
}

std::optional<FileListEntry> parseFileListLine (const juce::String& line)
{
    FileListEntry entry;
    if (line.containsChar ('|'))
    {
        const auto fields = splitFields (line, '|');
        if (fields.size() < 3)
            return std::nullopt;
        entry.path = fields[0];
        entry.fileSize = parseNumber (fields[1]);
        entry.modificationTime = parseNumber (fields[2]);
    }
    else
    {
        const auto c2 = line.lastIndexOfChar (':');
        if (c2 <= 0)
            return std::nullopt;
        const auto c1 = line.substring (0, c2).lastIndexOfChar (':');
        if (c1 <= 0)
            return std::nullopt;
        entry.path = line.substring (0, c1);
        entry.fileSize = parseNumber (line.substring (c1 + 1, c2));
        entry.modificationTime = parseNumber (line.substring (c2 + 1));
    }
    if (entry.path.isEmpty())
        return std::nullopt;
    entry.key = makeFileListKey (entry.path, entry.fileSize, entry.modificationTime);
    entry.pathKey = pathKey (entry.path);
    return entry;
}

std::optional<VstCacheEntry> parseVstCacheLine (const juce::String& line)
{
    const auto fields = splitFields (line, ';');
    if (fields.size() < 4)
        return std::nullopt;
    VstCacheEntry entry;
    entry.path = fields[0];
    entry.name = fields[2].isNotEmpty() ? fields[2] : fields[1].isNotEmpty() ? fields[1] : fileNameOf (fields[0]);
    entry.vendor = fields[3];
    entry.loaded = fields[fields.size() - 1] == "1";
    entry.line = line;
    entry.pathKey = pathKey (entry.path);
    return entry;
}

std::optional<AuCacheEntry> parseAuCacheLine (const juce::String& line)
{
    const auto fields = splitFields (line, ';');
    if (fields.size() < 11)
        return std::nullopt;
    AuCacheEntry entry;
    entry.keyFirst = fields[2];
    entry.keySecond = fields[3];
    entry.keyThird = fields[0];
    entry.key = entry.keyFirst + ";" + entry.keySecond + ";" + entry.keyThird;
    entry.filterValue = fields[1];
    entry.vendor = fields[8];
    entry.name = fields[9];
    entry.line = line;
    return entry;
}

std::optional<AuFilterEntry> parseAuFilterLine (const juce::String& line)
{
    auto fields = splitFields (line, ';');
    if (fields.size() < 5 || fields[0].isEmpty() || fields[1].isEmpty() || fields[2].isEmpty())
        return std::nullopt;
    AuFilterEntry entry;
    entry.key = fields[0] + ";" + fields[1] + ";" + fields[2];
    entry.value = fields[3];
    fields.removeRange (0, 4);
    entry.rest = fields.joinIntoString (";");
    entry.line = line;
    return entry;
}

std::vector<FileListEntry> readFileListFile (const juce::String& text) { return readLines (text, &parseFileListLine); }
std::vector<VstCacheEntry> readVstCacheFile (const juce::String& text) { return readLines (text, &parseVstCacheLine); }
std::vector<AuCacheEntry> readAuCacheFile (const juce::String& text) { return readLines (text, &parseAuCacheLine); }
std::vector<AuFilterEntry> readAuFilterFile (const juce::String& text) { return readLines (text, &parseAuFilterLine); }

bool lessIgnoringCase (const juce::String& a, const juce::String& b)
{
    return a.toUpperCase().compare (b.toUpperCase()) < 0;
}

std::vector<CatalogEntry> loadVstLists (const std::array<juce::File, 4>& files)
{
    const auto filter = readFileListFile (readEngineText (files[0]));
    const auto fileList = readFileListFile (readEngineText (files[1]));
    const auto cache = readVstCacheFile (readEngineText (files[2]));

    std::set<juce::String> blacklisted;
    for (const auto& entry : filter)
        blacklisted.insert (entry.pathKey);

    std::map<juce::String, CatalogEntry> byKey;
    for (const auto& line : fileList)
    {
        CatalogEntry entry;
        entry.id = entry.path = line.path;
        entry.name = fileNameOf (line.path);
        entry.blacklisted = blacklisted.count (line.pathKey) > 0;
        entry.fileSize = line.fileSize;
        entry.modificationTime = line.modificationTime;
        byKey[line.pathKey] = entry;
    }
    for (const auto& line : cache)
    {
        auto found = byKey.find (line.pathKey);
        if (found == byKey.end())
        {
            CatalogEntry entry;
            entry.id = entry.path = line.path;
            entry.name = line.name;
            entry.blacklisted = blacklisted.count (line.pathKey) > 0;
            found = byKey.emplace (line.pathKey, entry).first;
        }
        else if (line.name.isNotEmpty())
            found->second.name = line.name;
        found->second.vendor = line.vendor;
        found->second.loaded = line.loaded;
        found->second.hasLoadState = true;
    }
    return sortedValues (byKey, [] (const CatalogEntry& e) { return e.id; });
}

std::vector<CatalogEntry> loadAuLists (const std::array<juce::File, 3>& files, const RestoreSources& sources)
{
    const auto filter = readAuFilterFile (readEngineText (files[0]));
    const auto cache = readAuCacheFile (readEngineText (files[1]));

    std::set<juce::String> blacklisted;
    for (const auto& entry : filter)
        blacklisted.insert (entry.key);

    std::map<juce::String, CatalogEntry> byKey;
    auto makeEntry = [] (const juce::String& key, const juce::String& name, const juce::String& vendor, bool isBlacklisted)
    {
        CatalogEntry entry;
        entry.id = key;
        entry.name = name;
        entry.vendor = vendor;
        entry.kind = CatalogEntry::au;
        entry.blacklisted = isBlacklisted;
        return entry;
    };
    for (const auto& line : cache)
        byKey[line.key] = makeEntry (line.key, line.name, line.vendor, blacklisted.count (line.key) > 0);
    for (const auto& line : filter)
    {
        if (byKey.count (line.key) > 0)
            continue;
        auto name = line.rest.isNotEmpty() ? line.rest : line.key;
        auto vendor = line.rest;
        if (const auto saved = findRestorable (line.key, sources, "au_x64"))
        {
            if (saved->name.isNotEmpty())
                name = saved->name;
            if (saved->vendor.isNotEmpty())
                vendor = saved->vendor;
        }
        byKey[line.key] = makeEntry (line.key, name, vendor, true);
    }
    return sortedValues (byKey, [] (const CatalogEntry& e) { return e.vendor + " " + e.name; });
}
} // namespace kyr
