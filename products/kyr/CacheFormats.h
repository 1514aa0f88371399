#pragma once

#include "products/kyr/CatalogEntry.h"

#include <array>
#include <optional>
#include <vector>

/** The engine's cache files: their line formats, the records the lines become and the loaders
    that turn the files into catalog entries. The readers take text, so the same code reads the
    engine's files, saved cache lines and backups. */
namespace kyr
{
/** One line of "vstfilelist_x64.cache" or "vst_filter_x64.cache". The path can be as long as the
    line, so the entry holds the line once and makes its texts when asked. */
class FileListEntry
{
public:
    /** The entry of a plug-in file that no line lists yet, in bar form. */
    FileListEntry (const juce::String& path, juce::int64 fileSize, juce::int64 modificationTime);

    /** The line's start up to the size field. */
    juce::String path() const;
    juce::int64 fileSize() const noexcept { return size; }
    juce::int64 modificationTime() const noexcept { return time; }
    /** The line in bar form. */
    juce::String key() const;
    /** The path's key (pathKey in EnginePaths.h). */
    juce::String pathKey() const;

private:
    friend std::optional<FileListEntry> parseFileListLine (const juce::String& trimmedLine);
    FileListEntry (const juce::String& line, size_t pathBytes, juce::int64 fileSize, juce::int64 modificationTime);

    juce::String line;
    size_t pathBytes = 0;
    juce::int64 size = 0, time = 0;
    bool lineIsKey = false;
};

/** One line of "vst_x64.cache". The path can be as long as the line, so the entry holds the line
    once and makes the path and its key when asked. */
struct VstCacheEntry
{
    juce::String name, vendor;
    bool loaded = false;
    juce::String line;
    /** The path's length in the line's UTF-8 bytes: the line starts with it. */
    size_t pathBytes = 0;

    juce::String path() const;
    /** The path's key (pathKey in EnginePaths.h). */
    juce::String pathKey() const;
};

/** One line of "au_x64.cache". */
struct AuCacheEntry
{
    juce::String key, name, vendor;
    juce::String keyFirst, keySecond, keyThird;
    juce::String filterValue;
    juce::String line;
};

/** One line of "au_filter_x64.cache". */
struct AuFilterEntry
{
    juce::String key, value, rest, line;
};

/** Signed decimal: leading blanks and one sign accepted, stops at the first non-digit, 0 without digits. */
juce::int64 parseNumber (const juce::String& field);
/** path|size|time */
juce::String makeFileListKey (const juce::String& path, juce::int64 fileSize, juce::int64 modificationTime);

std::optional<FileListEntry> parseFileListLine (const juce::String& trimmedLine);
std::optional<VstCacheEntry> parseVstCacheLine (const juce::String& trimmedLine);
std::optional<AuCacheEntry> parseAuCacheLine (const juce::String& trimmedLine);
std::optional<AuFilterEntry> parseAuFilterLine (const juce::String& trimmedLine);

std::vector<FileListEntry> readFileListFile (const juce::String& text);
std::vector<VstCacheEntry> readVstCacheFile (const juce::String& text);
std::vector<AuCacheEntry> readAuCacheFile (const juce::String& text);
std::vector<AuFilterEntry> readAuFilterFile (const juce::String& text);

struct RestoreSources;

/** VST entries from the files of vstPaths, ordered by id ignoring case; blacklisted plug-ins are
    named from their saved lines, and restored ones the engine has not described yet are kept in
    view by the names the kit kept. */
std::vector<CatalogEntry> loadVstLists (const std::array<juce::File, 4>& files, const RestoreSources& sources);
/** AU entries from the files of auPaths; AU plug-ins only the filter lists are named from saved
    lines, and restored ones the engine has not described yet are kept in view as for VST. */
std::vector<CatalogEntry> loadAuLists (const std::array<juce::File, 3>& files, const RestoreSources& sources);

/** Code point by code point after upper-casing both; a text that ends first is smaller. */
bool lessIgnoringCase (const juce::String& a, const juce::String& b);
} // namespace kyr
