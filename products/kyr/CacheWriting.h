#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace kyr
{
class EngineFile;

/** Writes text as UTF-8 without byte-order mark, every lone LF as CR LF, through a temporary file
    that then replaces the target, keeping the target's mode; a symbolic link stays, its target is
    written. True when the file now holds the text. */
bool writeCacheFile (const juce::File& file, const juce::String& text);
/** Writes an engine file back byte for byte as it now stands, the same way. */
bool writeCacheFile (const juce::File& file, const EngineFile& content);

/** Copies the source into the backup folder as <baseName>.<local time stamp>.cache (an empty file
    when the source is missing). A name already taken gets "-2", "-3"... before ".cache", so backups
    never replace one another. Returns the backup, or nothing when it could not be made
    (the source cannot be read, the folder cannot be made, the write failed). */
std::optional<juce::File> backupCacheFile (const juce::File& source, const juce::File& backupFolder,
                                           const juce::String& baseName);
} // namespace kyr
