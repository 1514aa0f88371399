// libFuzzer entry: any bytes as one of the engine's cache and list files. Reading must give back
// the same bytes unchanged, and every line reader must take the decoded text without crashing.
#include "products/kyr/CacheFormats.h"
#include "products/kyr/EngineFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string bytes (reinterpret_cast<const char*> (data), size);
    auto file = kyr::EngineFile::fromBytes (bytes);
    if (file.bytes() != bytes)
        __builtin_trap();
    const auto text = file.text();
    // A file-list entry cuts its texts from the line when asked; its key reads back as itself.
    for (const auto& entry : kyr::readFileListFile (text))
    {
        const auto again = kyr::parseFileListLine (entry.key());
        if (! again || again->path() != entry.path() || again->key() != entry.key() || again->pathKey() != entry.pathKey())
            __builtin_trap();
    }
    // A VST cache entry's path is where its line starts.
    for (const auto& entry : kyr::readVstCacheFile (text))
        if (! entry.line.startsWith (entry.path()))
            __builtin_trap();
    kyr::readAuCacheFile (text);
    kyr::readAuFilterFile (text);
    file.removeLines ([] (const juce::String& line) { return line.startsWithChar ('#'); });
    file.appendLine ("added");
    kyr::EngineFile::fromBytes (file.bytes());
    return 0;
}
