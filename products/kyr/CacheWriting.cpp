#include "products/kyr/CacheWriting.h"

#include "platform/FileWriting.h"
#include "products/kyr/EngineFile.h"
#include "products/kyr/TimeText.h"

namespace kyr
{
// The engine's files may be links into another folder or carry modes their owner chose.
static bool writeBytes (const juce::File& file, const std::string& bytes)
{
    return platform::replaceFileContent (file, bytes.data(), bytes.size(), false);
}

bool writeCacheFile (const juce::File& file, const juce::String& text)
{
    // Byte by byte into a buffer that grows by doubling: a line end is never part of a longer
    // UTF-8 sequence, and appending to a framework string copies all of it each few characters.
    std::string withCrLf;
    withCrLf.reserve (text.getNumBytesAsUTF8());
    char previous = 0;
    for (const char* p = text.toRawUTF8(); *p != 0; previous = *p++)
    {
        if (*p == '\n' && previous != '\r')
            withCrLf += '\r';
        withCrLf += *p;
    }
    return writeBytes (file, withCrLf);
}

bool writeCacheFile (const juce::File& file, const EngineFile& content)
{
    return writeBytes (file, content.bytes());
}

std::optional<juce::File> backupCacheFile (const juce::File& source, const juce::File& backupFolder,
                                           const juce::String& baseName)
{
    const auto original = EngineFile::read (source);
    if (original.isUnreadable() || ! backupFolder.createDirectory())
        return std::nullopt;
    const auto bytes = original.bytes();
    const auto stem = baseName + "." + fileTimeStamp (juce::Time::getCurrentTime());
    for (int attempt = 1; attempt < 1000; ++attempt)
    {
        const auto backup = backupFolder.getChildFile (stem + (attempt > 1 ? "-" + juce::String (attempt) : "") + ".cache");
        if (backup.exists())
            continue;
        if (platform::createFileWithContent (backup, bytes.data(), bytes.size()))
            return backup;
        if (! backup.exists())
            return std::nullopt; // the write itself failed, not a race for the name
    }
    return std::nullopt;
}
} // namespace kyr
