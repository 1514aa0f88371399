/*
 * Parses the text of the engine's list and cache files into records and merges them, with the
 * names the kit saved, into sorted catalog entries. Text passes through forEachTrimmedLine to one
 * parser per line format, which cuts the line into byte ranges and copies out the fields it keeps.
 * Each record also holds its whole line, from which a VST path or key is made on demand. The two
 * loaders join the records in a map by key, reading the filter first so that an entry knows when
 * it is made whether it is blacklisted. Saved names come in where the engine's caches do not
 * describe a plug-in.
 */
#include "products/kyr/CacheFormats.h"

#include "products/kyr/EngineFile.h"
#include "products/kyr/EnginePaths.h"
#include "products/kyr/RestorableStore.h"

#include <charconv>
#include <cstring>
#include <map>

namespace kyr
{
namespace
{
/** A run of UTF-8 bytes inside a text that outlives it. */
struct Bytes
{
    const char* begin = nullptr;
    const char* end = nullptr;

    size_t size() const noexcept { return (size_t) (end - begin); }
    bool isEmpty() const noexcept { return begin == end; }
    // The sizes are compared first, so memcmp never reads past the shorter of the two.
    bool is (const char* text) const noexcept { return size() == std::strlen (text) && std::memcmp (begin, text, size()) == 0; }
    juce::String text() const { return isEmpty() ? juce::String() : juce::String (juce::CharPointer_UTF8 (begin), juce::CharPointer_UTF8 (end)); }
};

// The result points into the given text, so that text must stay alive and unchanged while the
// range, or a range cut from it, is in use.
Bytes bytesOf (const juce::String& text)
{
    // The library's byte count decodes every character; the bytes of a UTF-8 text are counted at once.
    const char* begin = text.toRawUTF8();
    return { begin, begin + std::strlen (begin) };
}

/** The first byteCount bytes of a text. */
juce::String startOf (const juce::String& text, size_t byteCount)
{
    // The count must not exceed the text's bytes and must end between two characters. Counts taken
    // from the position of an ASCII separator do both.
    const auto* begin = text.toRawUTF8();
    return Bytes { begin, begin + byteCount }.text();
}

constexpr char semicolonText[] = ";";
// Ends one byte before the array's terminating zero, so that joining keys adds the semicolon
// alone.
constexpr Bytes semicolon { semicolonText, semicolonText + 1 };

/** The parts one after another, made in one allocation. */
juce::String concatenated (std::initializer_list<Bytes> parts)
{
    size_t size = 0;
    for (const auto& part : parts)
        size += part.size();
    juce::String text;
    if (size == 0)
        return text;
    text.preallocateBytes (size);
    for (const auto& part : parts)
        text.appendCharPointer (juce::CharPointer_UTF8 (part.begin), juce::CharPointer_UTF8 (part.end));
    return text;
}

/** Cuts a line into its fields front to back. memchr looks at many bytes at a time, and no byte
    of a longer UTF-8 sequence equals an ASCII separator. */
class FieldCutter
{
public:
    // Even an empty line has one field, an empty one, because the line counts as used up only
    // after a search finds no separator.
    FieldCutter (Bytes line, char separatorToCut) : rest (line), separator (separatorToCut) {}

    /** The next fields, as many as the array holds; false when the line has fewer. */
    template <size_t count>
    bool take (std::array<Bytes, count>& fields)
    {
        // A separator at the end leaves one more, empty field: "a;" gives "a" and "", while a
        // third field makes the call return false. The fields filled before that keep their
        // values, so a caller must drop the array on false.
        for (auto& field : fields)
        {
            if (usedUp)
                return false;
            const auto* cut = static_cast<const char*> (std::memchr (rest.begin, separator, rest.size()));
            usedUp = cut == nullptr;
            field = { rest.begin, usedUp ? rest.end : cut };
            // The next field starts after the separator. Without a separator the rest becomes
            // empty, and usedUp tells this apart from a rest that is an empty field.
            rest.begin = usedUp ? rest.end : cut + 1;
        }
        return true;
    }

    /** The fields not taken yet with the separators between them, when the line has any. */
    std::optional<Bytes> remaining() const { return usedUp ? std::nullopt : std::optional<Bytes> (rest); }

    /** The line's last field, when it is not one of those taken. */
    std::optional<Bytes> lastField() const
    {
        if (usedUp)
            return std::nullopt;
        const auto* cut = static_cast<const char*> (::memrchr (rest.begin, separator, rest.size()));
        return Bytes { cut != nullptr ? cut + 1 : rest.begin, rest.end };
    }

private:
    Bytes rest;
    char separator;
    bool usedUp = false;
};

/** Path, size and time at the last two colons; false when either is missing or starts the line. */
bool cutAtLastTwoColons (Bytes line, std::array<Bytes, 3>& fields)
{
    // Searching from the back lets the path itself contain colons: "/a:b.vst:120:99" gives
    // "/a:b.vst", "120" and "99".
    const auto* c2 = static_cast<const char*> (::memrchr (line.begin, ':', line.size()));
    if (c2 == nullptr || c2 == line.begin)
        return false;
    const auto* c1 = static_cast<const char*> (::memrchr (line.begin, ':', (size_t) (c2 - line.begin)));
    if (c1 == nullptr || c1 == line.begin)
        return false;
    fields = { Bytes { line.begin, c1 }, Bytes { c1 + 1, c2 }, Bytes { c2 + 1, line.end } };
    return true;
}

juce::int64 numberIn (Bytes field)
{
    // The field is a range inside a longer line with no zero after it, so more() has to be asked
    // before each character is read.
    juce::CharPointer_UTF8 p (field.begin);
    const auto more = [&] { return p.getAddress() < field.end; };
    while (more() && juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    const bool negative = more() && *p == '-';
    if (more() && (*p == '-' || *p == '+'))
        ++p;
    // The sum is unsigned because too many digits then wrap around, where signed overflow would be
    // undefined.
    juce::uint64 value = 0;
    for (; more() && juce::CharacterFunctions::isDigit (*p); ++p)
        value = value * 10 + (juce::uint64) (*p - '0');
    // Negating while still unsigned also covers the smallest 64-bit number, whose positive
    // counterpart does not fit a signed one.
    return negative ? (juce::int64) (0 - value) : (juce::int64) value;
}

/** "|size|time", written into the buffer. */
Bytes keyNumbers (std::array<char, 48>& buffer, juce::int64 fileSize, juce::int64 modificationTime)
{
    // A 64-bit number takes at most 20 characters with its sign, so two of them and two bars need
    // 42 of the 48 bytes and to_chars cannot run out of room. The result points into the caller's
    // buffer, which must outlive it.
    const auto bar = (char) keySeparator();
    auto* p = buffer.data();
    *p++ = bar;
    p = std::to_chars (p, buffer.data() + buffer.size(), fileSize).ptr;
    *p++ = bar;
    p = std::to_chars (p, buffer.data() + buffer.size(), modificationTime).ptr;
    return { buffer.data(), p };
}

/** Whether the line after its path reads "|size|time" exactly, so the line is its own key. */
bool isInBarForm (Bytes line, size_t pathBytes, juce::int64 fileSize, juce::int64 modificationTime)
{
    // Compares with the numbers as they would be written, not as they were read: "/p|007|5" parses
    // to 7 and 5, but its key is "/p|7|5", so the line is not its own key. A colon line or one
    // with further fields fails as well.
    std::array<char, 48> buffer;
    const auto numbers = keyNumbers (buffer, fileSize, modificationTime);
    return line.size() == pathBytes + numbers.size() && std::memcmp (line.begin + pathBytes, numbers.begin, numbers.size()) == 0;
}

/** The part after the last '/' or '\\'. */
Bytes fileNameOf (Bytes path)
{
    // Both separators count on every platform. A path without one is returned whole, and one that
    // ends in a separator gives an empty name.
    auto* p = path.end;
    while (p != path.begin && p[-1] != '/' && p[-1] != '\\')
        --p;
    return { p, path.end };
}

template <typename Entry>
std::vector<Entry> readLines (const juce::String& text, std::optional<Entry> (*parse) (const juce::String&))
{
    // Lines the parser refuses are skipped without notice, so the entries cannot serve to write
    // the file back. File order and repeated lines are kept.
    std::vector<Entry> entries;
    forEachTrimmedLine (text, [&] (const juce::String& line)
    {
        if (auto entry = parse (line))
            entries.push_back (std::move (*entry));
    });
    return entries;
}

/** A restorable-store key of an AU plug-in (the rule the manager splits ids by). */
bool isAuKey (const juce::String& key)
{
    // The slash test is needed because a path may contain a semicolon too: "a;b;c" is an AU key,
    // "/x/a;b.vst" is not.
    return key.containsChar (';') && ! key.containsAnyOf ("/\\");
}

/** Takes the name and vendor the kit keeps for a plug-in, where it keeps any. */
void nameAsKept (CatalogEntry& entry, const juce::String& name, const juce::String& vendor)
{
    if (name.isNotEmpty())
        entry.name = name;
    if (vendor.isNotEmpty())
        entry.vendor = vendor;
}

/** Plug-ins restored before the engine described them stay in view, by the names the kit kept,
    until the engine's own files list them. */
void addRestoredWithoutLine (std::map<juce::String, CatalogEntry>& byKey, const RestoreSources& sources, bool au)
{
    // Needs the map already filled from the engine's files, because what they say about a key
    // decides whether the saved record is used.
    for (const auto& record : restoredWithoutLine (sources))
    {
        if (isAuKey (record.key) != au)
            continue;
        auto found = byKey.find (record.key);
        if (found == byKey.end())
        {
            CatalogEntry entry;
            // A record without a saved path falls back to its key, so the entry still has an id.
            entry.id = record.path.isNotEmpty() ? record.path : record.key;
            entry.path = au ? juce::String() : entry.id;
            entry.kind = au ? CatalogEntry::au : CatalogEntry::vst;
            found = byKey.emplace (record.key, entry).first;
        }
        // An AU plug-in the engine's files list, or a VST one its cache describes, is shown as they say.
        else if (au || found->second.hasLoadState || found->second.blacklisted)
            continue;
        // Reached by a new entry, which has no name yet, and by a VST one known from the file list
        // alone, which so far carries its bare file name.
        nameAsKept (found->second, record.name, record.vendor);
    }
}

template <typename Map>
std::vector<CatalogEntry> sortedValues (const Map& map, const std::function<juce::String (const CatalogEntry&)>& sortText)
{
    std::vector<CatalogEntry> entries;
    for (const auto& [key, entry] : map)
        entries.push_back (entry);
    // The map is ordered by key, not by what the user sees, hence the second sort. Entries whose
    // sort texts differ only in case may come out in either order.
    std::sort (entries.begin(), entries.end(), [&] (const CatalogEntry& a, const CatalogEntry& b)
    {
        return lessIgnoringCase (sortText (a), sortText (b));
    });
    return entries;
}
} // namespace

// The line is built in bar form, so it is always its own key and key() can return it as it stands.
FileListEntry::FileListEntry (const juce::String& path, juce::int64 fileSize, juce::int64 modificationTime)
    : FileListEntry (makeFileListKey (path, fileSize, modificationTime), bytesOf (path).size(), fileSize, modificationTime)
{
}

// Members are initialised in the order the class declares them. lineIsKey is worked out from the
// other four and must therefore stay declared after them.
FileListEntry::FileListEntry (const juce::String& lineToKeep, size_t pathByteCount, juce::int64 fileSize, juce::int64 modificationTime)
    : line (lineToKeep), pathBytes (pathByteCount), size (fileSize), time (modificationTime),
      lineIsKey (isInBarForm (bytesOf (line), pathBytes, size, time))
{
}

juce::String FileListEntry::path() const
{
    return startOf (line, pathBytes);
}

juce::String FileListEntry::key() const
{
    if (lineIsKey)
        return line;
    // A colon line such as "/p:007:5" becomes "/p|7|5" here, so both forms of one entry compare
    // equal.
    std::array<char, 48> buffer;
    const auto* begin = line.toRawUTF8();
    return concatenated ({ Bytes { begin, begin + pathBytes }, keyNumbers (buffer, size, time) });
}

juce::String FileListEntry::pathKey() const
{
    // The qualifier is required: inside the class the plain name finds this member, which takes no
    // argument.
    return kyr::pathKey (path());
}

juce::String VstCacheEntry::path() const
{
    return startOf (line, pathBytes);
}

juce::String VstCacheEntry::pathKey() const
{
    return kyr::pathKey (path());
}

juce::int64 parseNumber (const juce::String& field)
{
    return numberIn (bytesOf (field));
}

juce::String makeFileListKey (const juce::String& path, juce::int64 fileSize, juce::int64 modificationTime)
{
    std::array<char, 48> buffer;
    return concatenated ({ bytesOf (path), keyNumbers (buffer, fileSize, modificationTime) });
}

std::optional<FileListEntry> parseFileListLine (const juce::String& line)
{
    const auto bytes = bytesOf (line);
    std::array<Bytes, 3> fields;
    // One bar anywhere settles the form. A line with too few bars is refused and not tried again
    // as a colon line, while fields after the third are ignored here but stay in the kept line.
    if (std::memchr (bytes.begin, '|', bytes.size()) != nullptr)
    {
        if (FieldCutter cutter (bytes, '|'); ! cutter.take (fields))
            return std::nullopt;
    }
    else if (! cutAtLastTwoColons (bytes, fields))
        return std::nullopt;
    // Both forms start with the path.
    if (fields[0].isEmpty())
        return std::nullopt;
    return FileListEntry (line, fields[0].size(), numberIn (fields[1]), numberIn (fields[2]));
}

std::optional<VstCacheEntry> parseVstCacheLine (const juce::String& line)
{
    FieldCutter cutter (bytesOf (line), ';');
    std::array<Bytes, 4> fields;
    // Four fields are the least a line needs; anything after them matters only through the last
    // field.
    if (! cutter.take (fields))
        return std::nullopt;
    VstCacheEntry entry;
    // The name is the third field, else the second, else the file name from the path. For
    // "/p/x.vst;i;;V;0;1" this gives the name "i" and the vendor "V", and the last field "1" marks
    // it as loaded.
    entry.name = (! fields[2].isEmpty() ? fields[2] : ! fields[1].isEmpty() ? fields[1] : fileNameOf (fields[0])).text();
    entry.vendor = fields[3].text();
    // With exactly four fields the vendor field is also the last one, so it is the one compared.
    entry.loaded = cutter.lastField().value_or (fields[3]).is ("1");
    entry.line = line;
    entry.pathBytes = fields[0].size();
    return entry;
}

std::optional<AuCacheEntry> parseAuCacheLine (const juce::String& line)
{
    FieldCutter cutter (bytesOf (line), ';');
    std::array<Bytes, 11> fields;
    // The eleventh field is not stored, but a line without it is refused.
    if (! cutter.take (fields))
        return std::nullopt;
    AuCacheEntry entry;
    entry.keyFirst = fields[2].text();
    entry.keySecond = fields[3].text();
    entry.keyThird = fields[0].text();
    // The cache starts with the key's third part, the filter file with its first. Putting them in
    // the filter's order lets both files be matched: "c;v;a;b;..." has the key "a;b;c".
    entry.key = concatenated ({ fields[2], semicolon, fields[3], semicolon, fields[0] });
    entry.filterValue = fields[1].text();
    entry.vendor = fields[8].text();
    entry.name = fields[9].text();
    entry.line = line;
    return entry;
}

std::optional<AuFilterEntry> parseAuFilterLine (const juce::String& line)
{
    FieldCutter cutter (bytesOf (line), ';');
    std::array<Bytes, 4> fields;
    if (! cutter.take (fields))
        return std::nullopt;
    const auto rest = cutter.remaining();
    // A fifth part must exist but may be empty: "a;b;c;1;" is accepted, "a;b;c;1" is not. Further
    // semicolons belong to that part.
    if (! rest || fields[0].isEmpty() || fields[1].isEmpty() || fields[2].isEmpty())
        return std::nullopt;
    AuFilterEntry entry;
    entry.key = concatenated ({ fields[0], semicolon, fields[1], semicolon, fields[2] });
    entry.value = fields[3].text();
    entry.rest = rest->text();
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

std::vector<CatalogEntry> loadVstLists (const std::array<juce::File, 4>& files, const RestoreSources& sources)
{
    const auto filter = readFileListFile (readEngineText (files[0]));
    const auto fileList = readFileListFile (readEngineText (files[1]));
    const auto cache = readVstCacheFile (readEngineText (files[2]));

    // For VST the filter only marks entries. A path that neither the file list nor the cache names
    // gets no entry from its filter line.
    std::set<juce::String> blacklisted;
    for (const auto& entry : filter)
        blacklisted.insert (entry.pathKey());

    std::map<juce::String, CatalogEntry> byKey;
    for (const auto& line : fileList)
    {
        CatalogEntry entry;
        entry.id = entry.path = line.path();
        // A provisional name, replaced below when the cache or the store has a better one.
        entry.name = fileNameOf (bytesOf (entry.path)).text();
        const auto key = pathKey (entry.path);
        entry.blacklisted = blacklisted.count (key) > 0;
        entry.fileSize = line.fileSize();
        entry.modificationTime = line.modificationTime();
        // When two lines share a path key, the later one replaces the earlier.
        byKey[key] = entry;
    }
    // Has to follow the file list, since it overwrites the name and adds the vendor and load state
    // to entries made there. An entry that starts here has no file size or time.
    for (const auto& line : cache)
    {
        const auto key = line.pathKey();
        auto found = byKey.find (key);
        if (found == byKey.end())
        {
            CatalogEntry entry;
            entry.id = entry.path = line.path();
            entry.name = line.name;
            entry.blacklisted = blacklisted.count (key) > 0;
            found = byKey.emplace (key, entry).first;
        }
        else if (line.name.isNotEmpty())
            found->second.name = line.name;
        found->second.vendor = line.vendor;
        found->second.loaded = line.loaded;
        found->second.hasLoadState = true;
    }
    // A blacklisted plug-in's line left the cache for the store: it keeps the name it had.
    for (auto& [key, entry] : byKey)
        if (entry.blacklisted && ! entry.hasLoadState)
            if (const auto saved = findRestorable (key, sources, "vst_x64"))
                nameAsKept (entry, saved->name, saved->vendor);
    // Comes after the cache and the blacklist names, because it reads hasLoadState and blacklisted
    // to tell which entries the engine already accounts for.
    addRestoredWithoutLine (byKey, sources, false);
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
        // Passes over plug-ins the cache described, and also the second and later filter lines of
        // one key, so the first of these supplies the names.
        if (byKey.count (line.key) > 0)
            continue;
        // The text after the value stands in for both name and vendor, or the key for the name
        // when that text is empty, until a saved line offers better ones.
        auto entry = makeEntry (line.key, line.rest.isNotEmpty() ? line.rest : line.key, line.rest, true);
        if (const auto saved = findRestorable (line.key, sources, "au_x64"))
            nameAsKept (entry, saved->name, saved->vendor);
        byKey[line.key] = entry;
    }
    addRestoredWithoutLine (byKey, sources, true);
    // Groups the list by vendor, with the names in order inside each group.
    return sortedValues (byKey, [] (const CatalogEntry& e) { return e.vendor + " " + e.name; });
}
} // namespace kyr
