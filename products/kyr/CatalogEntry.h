#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace kyr
{
/** One AU or VST plug-in that the host's plug-in engine knows. */
struct CatalogEntry
{
    static constexpr int vst = 0, au = 1;

    /** VST: the plug-in path as the engine's files write it; AU: its AU key. */
    juce::String id;
    /** VST: the plug-in file; AU: empty. */
    juce::String path;
    juce::String name;
    juce::String vendor;
    int kind = vst;
    /** Listed in the engine's filter file of its kind, so the engine does not scan it. */
    bool blacklisted = false;
    /** The engine's VST cache marks the plug-in as loaded; meaningful only with hasLoadState. */
    bool loaded = false;
    bool hasLoadState = false;
    /** From the VST file list; absent without a file-list line. */
    std::optional<juce::int64> fileSize;
    std::optional<juce::int64> modificationTime;
};
} // namespace kyr
