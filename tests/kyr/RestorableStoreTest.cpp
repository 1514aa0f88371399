/*
 * Tests the store of restorable lines, the search that falls back from stores to cache backups,
 * and the making of those backups. Each test builds its own EngineFixture, writes files into it by
 * relative path, and checks the results by their bytes or by the line a lookup returns. Saved
 * times and backup names depend on the clock and the time zone, so times are masked, names are
 * matched by pattern, and ScopedTimeZone fixes the zone where its suffix is checked.
 */
#include "EngineFixture.h"

#include "products/kyr/CacheWriting.h"
#include "products/kyr/EnginePaths.h"
#include "products/kyr/RestorableStore.h"
#include "products/kyr/TimeText.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace kyr;

namespace
{
/** The store text with every "savedAt" value replaced by T, and the values themselves. */
std::string withoutTimes (const std::string& text, juce::StringArray& times)
{
    std::string out = text;
    const std::string marker = "\"savedAt\": \"";
    // The marker is 12 characters long: found at 100, it puts start at 112, and a 24-character
    // value puts end at 136, so only the text between the quotes is cut. The next search begins at
    // 101, before the replaced text, so the shortening cannot make it skip an entry.
    for (size_t at = out.find (marker); at != std::string::npos; at = out.find (marker, at + 1))
    {
        const auto start = at + marker.size(), end = out.find ('"', start);
        times.add (out.substr (start, end - start));
        out.replace (start, end - start, "T");
    }
    return out;
}
} // namespace

TEST (KyrStore, SavesInPlaceRemovesAndWritesOneLine)
{
    kyr::test::EngineFixture engine;
    kyr::test::ScopedTimeZone utc ("UTC");
    const auto store = restorableStoreFile (engine.engineFolder());
    // The five texts of an entry are its key, path, line, name and vendor, as the expected JSON
    // shows. The backslashes and the quote in the first entry check the escaping.
    ASSERT_TRUE (saveRestorableStore (store, { { "c:/a.dll", "C:\\a.dll", "C:\\a.dll;A;;Ac\"me;1", "A", "Ac\"me" },
                                               { "Zed;Keys;aumu", "Zed;Keys;aumu", "line", "Zed Piano", "Zed Labs" } }));
    juce::StringArray times;
    EXPECT_EQ (withoutTimes (kyr::test::bytesOf (store), times),
               "{\"c:/a.dll\": {\"path\": \"C:\\\\a.dll\", \"line\": \"C:\\\\a.dll;A;;Ac\\\"me;1\", \"name\": \"A\", "
               "\"vendor\": \"Ac\\\"me\", \"savedAt\": \"T\"}, \"Zed;Keys;aumu\": {\"path\": \"Zed;Keys;aumu\", \"line\": "
               "\"line\", \"name\": \"Zed Piano\", \"vendor\": \"Zed Labs\", \"savedAt\": \"T\"}}\r\n");
    ASSERT_EQ (times.size(), 2);
    // One save stamps all its entries with the same time; the Z ending comes from the UTC zone set
    // above.
    EXPECT_EQ (times[0], times[1]);
    EXPECT_TRUE (times[0].endsWith ("Z")) << times[0];

    // Saving the first key again keeps its place.
    juce::Thread::sleep (2);
    ASSERT_TRUE (saveRestorableStore (store, { { "c:/a.dll", "C:\\a.dll", "new line", "A", "Acme" } }));
    const auto object = loadRestorableStore (store);
    EXPECT_EQ (object.getDynamicObject()->getProperties().getName (0).toString(), "c:/a.dll");
    EXPECT_EQ (object["c:/a.dll"]["line"].toString(), "new line");
    // The 2 ms pause before the second save keeps the two times apart, since within one
    // millisecond both texts could be equal.
    EXPECT_NE (object["c:/a.dll"]["savedAt"].toString(), times[0]);

    // Removing keys the store lacks leaves the file byte for byte.
    const auto before = kyr::test::bytesOf (store);
    // The second key differs from the stored one only in case, so keys are compared exactly.
    // Having nothing to remove still counts as success.
    ASSERT_TRUE (removeFromRestorableStore (store, { "nothing", "c:/A.DLL" }));
    EXPECT_EQ (kyr::test::bytesOf (store), before);
    ASSERT_TRUE (removeFromRestorableStore (store, { "c:/a.dll" }));
    EXPECT_FALSE (lookupRestorableStore ("c:/a.dll", store));
    EXPECT_EQ (lookupRestorableStore ("Zed;Keys;aumu", store)->name, "Zed Piano");
}

TEST (KyrStore, ACorruptStoreIsMovedAsideNotOverwritten)
{
    kyr::test::EngineFixture engine;
    const auto store = restorableStoreFile (engine.engineFolder());
    // The first text is JSON cut short; the second is valid JSON, but an array where the store
    // needs an object. Both are treated as corrupt.
    for (const std::string& corrupt : { std::string ("{\"half\": "), std::string ("[1, 2]") })
    {
        SCOPED_TRACE (corrupt);
        // Clearing the folder each round drops the file moved aside in the round before, so the
        // count of one below holds for both texts.
        engine.backups().deleteRecursively();
        engine.write ("KyrrinBackups/restorable-known.json", corrupt);
        // Loading a corrupt store gives an empty object and not a null one, so the properties can
        // be read directly.
        EXPECT_TRUE (loadRestorableStore (store).getDynamicObject()->getProperties().isEmpty());
        ASSERT_TRUE (saveRestorableStore (store, { { "k", "p", "l", "n", "v" } }));
        EXPECT_EQ (lookupRestorableStore ("k", store)->line, "l");
        const auto aside = engine.backups().findChildFiles (juce::File::findFiles, false, "restorable-known.corrupt-*.json");
        ASSERT_EQ (aside.size(), 1);
        EXPECT_EQ (kyr::test::bytesOf (aside[0]), corrupt);
    }
}

TEST (KyrStore, SearchGoesFromStoresToTheNewestMatchingBackup)
{
    kyr::test::EngineFixture engine;
    const auto sources = RestoreSources::forEngineFolder (engine.engineFolder());
    engine.write ("TessbrinBackups/restorable-known.json",
                  R"({"c:/old.dll": {"path": "C:\\old.dll", "line": "C:\\old.dll;Old;;Tess;1"}, "c:/empty.dll": {"line": ""}})");
    engine.write ("KyrrinBackups/vst_x64.2026-01-01T00-00-00-000Z.cache", "C:\\new.dll;Older;;V;1\r\nC:\\empty.dll;E;;V;1\r\n");
    engine.write ("KyrrinBackups/vst_x64.2026-01-02T00-00-00-000Z.cache", "C:\\NEW.dll;Newer;;V;1\r\n");
    engine.write ("KyrrinBackups/vst_filter_x64.2026-01-03T00-00-00-000Z.cache", "C:\\filter.dll;F;;V;1\r\n");
    engine.write ("KyrrinBackups/vst_x64.2026-01-04T00-00-00-000Z.CACHE", "C:\\upper.dll;U;;V;1\r\n");
    engine.write ("QuorvelBackups/au_x64.2025-01-01T00-00-00-000Z.cache", "aumu;;Zed;Keys;a;b;c;d;Zed Labs;Zed Piano;x\r\n");
    // The modification times rise in the same order as the dates in the names, so ranking by
    // either puts the second file first. Left as written, the two could carry almost the same
    // time.
    engine.backups().getChildFile ("vst_x64.2026-01-01T00-00-00-000Z.cache").setLastModificationTime (juce::Time (1000000));
    engine.backups().getChildFile ("vst_x64.2026-01-02T00-00-00-000Z.cache").setLastModificationTime (juce::Time (2000000));

    struct Case
    {
        const char* key;
        const char* base;
        const char* line; // empty: none
    };
    // The old.dll line comes from a store. Both VST backups hold new.dll, and the newer one wins
    // although it spells the path NEW.dll, because the path is lower-cased and given forward
    // slashes to form the key. The store's entry for empty.dll has an empty line, so the search
    // goes on to the older backup. The filter and upper lines sit in files whose base name or
    // extension case does not match. An AU key joins the third, fourth and first fields, and its
    // case counts.
    const Case cases[] = {
        { "c:/old.dll", "vst_x64", "C:\\old.dll;Old;;Tess;1" },
        { "c:/new.dll", "vst_x64", "C:\\NEW.dll;Newer;;V;1" },
        { "c:/empty.dll", "vst_x64", "C:\\empty.dll;E;;V;1" },
        { "c:/filter.dll", "vst_x64", "" },
        { "c:/upper.dll", "vst_x64", "" },
        { "Zed;Keys;aumu", "au_x64", "aumu;;Zed;Keys;a;b;c;d;Zed Labs;Zed Piano;x" },
        { "zed;keys;aumu", "au_x64", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        const auto found = findRestorable (c.key, sources, c.base);
        EXPECT_EQ (found.has_value(), *c.line != 0);
        if (found)
        {
            EXPECT_EQ (found->line, c.line);
        }
    }
}

TEST (KyrStore, BackupsCarryTheTimeZoneAndNeverReplaceOneAnother)
{
    kyr::test::EngineFixture engine;
    engine.write ("vst_x64.cache", "old\r\n");
    {
        kyr::test::ScopedTimeZone utc ("UTC");
        std::set<juce::String> names;
        for (int i = 0; i < 40; ++i)
        {
            // Forty backups in quick succession can fall in the same millisecond; the optional
            // number before .cache in the pattern allows for names that would otherwise be equal.
            const auto backup = backupCacheFile (engine.file ("vst_x64.cache"), engine.backups(), "vst_x64");
            ASSERT_TRUE (backup);
            EXPECT_TRUE (names.insert (backup->getFileName()).second);
            EXPECT_TRUE (std::regex_match (backup->getFileName().toStdString(),
                                           std::regex (R"(vst_x64\.\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z(-\d+)?\.cache)")))
                << backup->getFileName();
            EXPECT_EQ (kyr::test::bytesOf (*backup), "old\r\n");
        }
    }
    // POSIX zone texts count hours west of UTC as positive, so XYZ-1 lies one hour east and gives
    // the suffix +01-00.
    kyr::test::ScopedTimeZone east ("XYZ-1");
    // No au_x64.cache was written, yet the call succeeds and leaves an empty backup.
    const auto missing = backupCacheFile (engine.file ("au_x64.cache"), engine.backups(), "au_x64");
    ASSERT_TRUE (missing);
    EXPECT_TRUE (missing->getFileName().endsWith ("+01-00.cache")) << missing->getFileName();
    EXPECT_EQ (missing->getSize(), 0);
    // Months count from 0 in juce::Time, so 11 is December. The last argument makes the fields
    // local time, so the hour stays 20 and the offset is appended.
    EXPECT_EQ (isoTimeText (juce::Time (2026, 11, 12, 20, 15, 5, 123, true)), "2026-12-12T20:15:05.123+01:00");

    // A backup folder that cannot be made gives no backup.
    engine.write ("Blocked", "a file, not a folder");
    EXPECT_FALSE (backupCacheFile (engine.file ("vst_x64.cache"), engine.file ("Blocked"), "vst_x64"));
}
