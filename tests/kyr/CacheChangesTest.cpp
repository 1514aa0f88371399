/*
 * Tests the blacklisting of AU and VST plugins on file contents held in memory, comparing the
 * results byte for byte. Each call takes a filter, a cache and the chosen plugins and returns the
 * new filter and cache, the removed entries and the errors. A plugin that cannot be found gives an
 * error and leaves the changes for the others in place.
 */
#include "EngineFixture.h"

#include "products/kyr/CacheChanges.h"
#include "products/kyr/EnginePaths.h"

#include <gtest/gtest.h>

using namespace kyr;

namespace
{
EngineFile file (const std::string& bytes) { return EngineFile::fromBytes (bytes); }
} // namespace

TEST (KyrChanges, AuBlacklistWritesTheOwnValueAndTheMarkerOnce)
{
    kyr::test::EngineFixture engine;
    const auto sources = RestoreSources::forEngineFolder (engine.engineFolder());
    struct Case
    {
        const char* name;
        const char* cacheLine;
        const char* filter;
        const char* expectedFilter;
    };
    // The second field of the cache line is the plugin's own value, and an empty one is written as
    // 1. The marker 1048578 follows on its own line unless it is the own value already. A filter
    // that holds the own line stays as it is; lines with other values for the same plugin make way
    // for the new pair.
    const Case cases[] = {
        { "empty own value", "t;;A;B;4;5;6;7;V;N;x", "", "A;B;t;1;V\r\nA;B;t;1048578;V\r\n" },
        { "own value is the marker", "t;1048578;A;B;4;5;6;7;V;N;x", "", "A;B;t;1048578;V\r\n" },
        { "own value 7", "t;7;A;B;4;5;6;7;V;N;x", "", "A;B;t;7;V\r\nA;B;t;1048578;V\r\n" },
        { "own line already there", "t;7;A;B;4;5;6;7;V;N;x", "A;B;t;7;Old\r\nkeep;me\r\n", "A;B;t;7;Old\r\nkeep;me\r\n" },
        { "other values replaced", "t;7;A;B;4;5;6;7;V;N;x", "A;B;t;3;Old\r\nkeep;me\r\nA;B;t;4;Old\r\n",
          "keep;me\r\nA;B;t;7;V\r\nA;B;t;1048578;V\r\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto result = applyAuChanges (file (c.filter), file (std::string (c.cacheLine) + "\r\n"), { " A;B;t " }, sources);
        EXPECT_TRUE (result.errors.isEmpty()) << result.errors.joinIntoString ("\n");
        EXPECT_EQ (result.filter.bytes(), c.expectedFilter);
        EXPECT_EQ (result.cache.bytes(), "");
        ASSERT_EQ (result.removed.size(), 1u);
    }

    const auto missing = applyAuChanges (file (""), file (""), { " No;Such;au" }, sources);
    EXPECT_EQ (missing.errors, juce::StringArray (" No;Such;au: AU plugin not found in au_x64.cache (or restorable backup)"));
    EXPECT_EQ (missing.filter.bytes(), "");
}

TEST (KyrChanges, VstBlacklistTakesTheFileListLineOrTheFileOnDisk)
{
    kyr::test::EngineFixture engine;
    const auto plugin = engine.home.path().getChildFile ("Plug Ins/Disk.so");
    plugin.getParentDirectory().createDirectory();
    plugin.replaceWithText ("12345");
    plugin.setLastModificationTime (juce::Time (1700000000123));

    const auto cache = file ("/x/Listed.so;L;;V;1\n/X/LISTED.so;L2;;V;1\n" + plugin.getFullPathName().toStdString() + ";D;;V;0\nother;line\n");
    const auto result = applyVstChanges (file ("/x/Already.so:1:2\r\n"), file ("/x/Listed.so|10|20\r\n"), cache,
                                         { "/x/Listed.so", plugin.getFullPathName(), "/x/Already.so", "/gone.so", "" });
    // The listed plugin's line is copied as it stands; the other's is built from the file: 5
    // bytes, and 1700000000123 ms cut to 1700000000 seconds.
    EXPECT_EQ (result.filter.bytes(), "/x/Already.so:1:2\r\n/x/Listed.so|10|20\r\n" + plugin.getFullPathName().toStdString() + "|5|1700000000\r\n");
    EXPECT_EQ (result.cache.bytes(), "other;line\n");
    // Two cache lines match Listed.so, as upper and lower case count as equal, and one matches the
    // file on disk.
    EXPECT_EQ (result.removed.size(), 3u);
    EXPECT_EQ (result.errors, juce::StringArray ("/gone.so: Plugin file not found and not in filelist: /gone.so"));
}
