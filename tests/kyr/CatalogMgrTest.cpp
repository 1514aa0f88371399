/*
 * Runs the catalog manager against a temporary engine folder and checks the bytes it leaves there.
 * Most tests share a fixture that writes standard files, replaces the check for a running host
 * with a plain variable and loads the catalog; a test then blacklists or restores ids and compares
 * files, backups, store, status text and errors. Blacklisting takes a plug-in's line out of a
 * cache, adds to the filter and keeps the line in the store, and restoring goes the other way.
 * Further tests cover refused passes, failing backups and writes, older stores, file modes, links
 * and thousands of plug-ins.
 */
#include "EngineFixture.h"

#include "products/kyr/EnginePaths.h"
#include "products/kyr/PloguePluginCatalogMgr.h"
#include "products/kyr/RestorableStore.h"
#include "RunningProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include <sys/stat.h>
#include <unistd.h>

using namespace kyr;

namespace
{
constexpr auto absent = platform::ProcessPresence::absent;

// Members are built in the order they are declared, and that order matters: the time zone is set
// before anything can make a time stamp, and the engine folder exists before the catalog is given
// its path.
struct CatalogMgrTest : ::testing::Test
{
    CatalogMgrTest()
    {
        // Keeps the bytes of each file by name, so that tests can tell an untouched or fully
        // restored file from a changed one.
        original = engine.writeStandardFiles();
        // The check reads the member each time it is called, so a test changes the outcome by
        // assigning host. It also keeps the tests independent of what runs on the machine.
        catalog.setHostCheck ([this] { return host; });
        catalog.load();
    }

    juce::StringArray ids() const
    {
        juce::StringArray result;
        for (const auto& e : catalog.getEntries())
            result.add (e.id);
        return result;
    }

    /** The backups of one base name, oldest first by name. */
    juce::StringArray backupNames (const juce::String& base) const
    {
        juce::StringArray names;
        // The dot after the base keeps the two VST files apart: "vst_x64.*.cache" does not match a
        // backup of vst_filter_x64.
        for (const auto& f : engine.backups().findChildFiles (juce::File::findFiles, false, base + ".*.cache"))
            names.add (f.getFileName());
        names.sort (false);
        return names;
    }

    kyr::test::ScopedTimeZone utc { "UTC" };
    kyr::test::EngineFixture engine;
    std::map<juce::String, std::string> original;
    platform::ProcessPresence host = absent;
    PloguePluginCatalogMgr catalog { engine.engineFolder() };
};
} // namespace

TEST_F (CatalogMgrTest, TheFixtureLoadsToTheSortedCatalogAndSearchSpansFields)
{
    // VST plug-ins come before AU ones. Within a kind the order follows the vendors rather than
    // the ids: Gamma has none, then come Acme, Bolt Audio and Café Audio.
    EXPECT_EQ (ids(), juce::StringArray ({ "/plugins/Gamma.so", "/plugins/Alpha.so", "/plugins/Beta.so", "/plugins/Delta.so",
                                           "Acme;Verb;aufx", "Old;Comp;aufx", "Zed;Keys;aumu" }));
    auto names = [] (const std::vector<CatalogEntry>& entries)
    {
        juce::StringArray result;
        for (const auto& e : entries)
            result.add (e.name);
        return result;
    };
    // A query of blanks holds no word to look for and so lets all seven entries through.
    EXPECT_EQ (catalog.filterEntries ("   ").size(), 7u);
    // Each word must be found, in any case, but not in the same field: "synth" is in the name
    // Alpha Synth and "ac" in the vendor Acme. Space Verb also contains "ac" but fails on "synth".
    EXPECT_EQ (names (catalog.filterEntries ("SYNTH ac")), juce::StringArray ({ "Alpha Synth" }));
    EXPECT_EQ (names (catalog.filterEntries ("aufx")), juce::StringArray ({ "Space Verb", "Oldie" }));

    juce::StringArray vst, au;
    // The ids are sorted by their form, not by whether the catalog knows them: "x;y;z" goes to the
    // AU list although no such plug-in exists. The one semicolon in "a/b;c" does not make it an AU
    // id. Both results keep the order of the input.
    catalog.partitionPaths ({ "Acme;Verb;aufx", "x;y;z", "a/b;c", "plain", "/plugins/Beta.so" }, vst, au);
    EXPECT_EQ (vst, juce::StringArray ({ "a/b;c", "plain", "/plugins/Beta.so" }));
    EXPECT_EQ (au, juce::StringArray ({ "Acme;Verb;aufx", "x;y;z" }));
}

TEST_F (CatalogMgrTest, BlacklistAndRestoreChangeOnlyTheTargetedLinesInTheirEncoding)
{
    ASSERT_TRUE (catalog.applyBlacklist ({ "/plugins/Alpha.so", "Zed;Keys;aumu" })) << catalog.getErrors().joinIntoString ("\n");
    EXPECT_EQ (catalog.getStatusText(), "Blacklist applied.");

    // The new filter line is the file-list key, path, size and time, and it goes after the lines
    // already there.
    EXPECT_EQ (engine.read ("vst_filter_x64.cache"), "/plugins/Gamma.so|3000|1700000002\r\n/plugins/Alpha.so|1000|1700000000\r\n");
    // The unreadable "garbage" line, the LF ends and the single byte e9 must survive, because the
    // file is edited by lines and not written anew from parsed records.
    EXPECT_EQ (engine.read ("vst_x64.cache"), "/plugins/Beta.so;Beta;;Bolt Audio;0\ngarbage\n/plugins/Delta.so;;;Caf\xe9 Audio;1\n");
    // An AU plug-in gets two filter lines. The value of the first is the second field of its cache
    // line, or 1 when that is empty as it is here; the second line has the value 1048578.
    EXPECT_EQ (engine.read ("au_filter_x64.cache"), "Old;Comp;aufx;1;Oldie\r\nZed;Keys;aumu;1;Zed Labs\r\nZed;Keys;aumu;1048578;Zed Labs\r\n");
    EXPECT_EQ (engine.read ("au_x64.cache"), kyr::test::utf16le ("aufx;7;Acme;Verb;a;b;c;d;Acme Audio;Space Verb;x\r\n"));
    EXPECT_EQ (engine.read ("vstfilelist_x64.cache"), original["vstfilelist_x64.cache"]);

    // Each file was backed up with its old bytes, named with the "Z" of UTC.
    for (const juce::String base : { "vst_filter_x64", "vst_x64", "au_filter_x64", "au_x64" })
    {
        const auto names = backupNames (base);
        ASSERT_EQ (names.size(), 1) << base;
        EXPECT_TRUE (std::regex_match (names[0].toStdString(), std::regex (base.toStdString() + R"(\.\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z\.cache)")));
        EXPECT_EQ (engine.read ("KyrrinBackups/" + names[0]), original[base + ".cache"]);
    }
    const auto store = restorableStoreFile (engine.engineFolder());
    // The store is searched by path key, so the lower-case spelling finds the line, which keeps
    // its own spelling.
    EXPECT_EQ (lookupRestorableStore ("/plugins/alpha.so", store)->line, "/plugins/Alpha.so;Alpha;Alpha Synth;Acme;1");
    // The line is kept whole, with its empty second field, so that a restore can put back exactly
    // what the cache held.
    EXPECT_EQ (lookupRestorableStore ("Zed;Keys;aumu", store)->line, "aumu;;Zed;Keys;a;b;c;d;Zed Labs;Zed Piano;x");

    ASSERT_TRUE (catalog.restore ({ "/plugins/Alpha.so", "Zed;Keys;aumu" })) << catalog.getErrors().joinIntoString ("\n");
    EXPECT_EQ (catalog.getStatusText(), "Restore applied.");
    // Alpha's filter line was added at the end, so taking it out again gives back the first bytes.
    EXPECT_EQ (engine.read ("vst_filter_x64.cache"), original["vst_filter_x64.cache"]);
    // A restored line is added at the end and not at its old place, so this file does not return
    // to its first bytes.
    EXPECT_EQ (engine.read ("vst_x64.cache"), "/plugins/Beta.so;Beta;;Bolt Audio;0\ngarbage\n/plugins/Delta.so;;;Caf\xe9 Audio;1\n"
                                              "/plugins/Alpha.so;Alpha;Alpha Synth;Acme;1\n");
    EXPECT_EQ (engine.read ("au_filter_x64.cache"), original["au_filter_x64.cache"]);
    EXPECT_EQ (engine.read ("au_x64.cache"), kyr::test::utf16le ("aufx;7;Acme;Verb;a;b;c;d;Acme Audio;Space Verb;x\r\n"
                                                                 "aumu;;Zed;Keys;a;b;c;d;Zed Labs;Zed Piano;x\r\n"));
    // Lines that have been put back leave the store, or a later lookup would find outdated ones.
    EXPECT_EQ (engine.read ("KyrrinBackups/restorable-known.json"), "{}\r\n");
    // One backup for each pass: the restore must not replace the one made by the blacklist.
    EXPECT_EQ (backupNames ("vst_x64").size(), 2);
    // Entry 1 is Alpha. The catalog shows the new state without another call of load().
    EXPECT_FALSE (catalog.getEntries()[1].blacklisted);
}

TEST_F (CatalogMgrTest, APlugInKeepsTheNameItWasShownByThroughABlacklistAndARestoreWithoutASavedLine)
{
    struct Shown
    {
        juce::String id, name, vendor;
        bool blacklisted;
    };
    // Copies the shown fields, so a list stays valid when the catalog replaces its entries.
    auto shown = [this]
    {
        std::vector<Shown> list;
        for (const auto& e : catalog.getEntries())
            list.push_back ({ e.id, e.name, e.vendor, e.blacklisted });
        return list;
    };
    auto expectShown = [&] (const std::vector<Shown>& expected)
    {
        const auto actual = shown();
        // Leaves only this lambda, before the loop could index past a shorter list.
        ASSERT_EQ (actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE (expected[i].id);
            EXPECT_EQ (actual[i].id, expected[i].id);
            EXPECT_EQ (actual[i].name, expected[i].name);
            EXPECT_EQ (actual[i].vendor, expected[i].vendor);
            EXPECT_EQ (actual[i].blacklisted, expected[i].blacklisted);
        }
    };
    ASSERT_TRUE (catalog.applyBlacklist ({ "/plugins/Alpha.so", "Acme;Verb;aufx" }));
    // Gamma and Old;Comp;aufx were blacklisted before the kit kept any line of theirs.
    ASSERT_TRUE (catalog.restore ({ "/plugins/Gamma.so", "Old;Comp;aufx" }));
    // Alpha and Space Verb have lost their cache lines but keep name and vendor. Gamma and
    // Old;Comp;aufx are in neither filter nor cache after the restore and must still be listed,
    // with the names they had before.
    expectShown ({ { "/plugins/Gamma.so", "Gamma.so", "", false },
                   { "/plugins/Alpha.so", "Alpha Synth", "Acme", true },
                   { "/plugins/Beta.so", "Beta", "Bolt Audio", false },
                   { "/plugins/Delta.so", "Delta.so", juce::CharPointer_UTF8 ("Caf\xc3\xa9 Audio"), false },
                   { "Acme;Verb;aufx", "Space Verb", "Acme Audio", true },
                   { "Old;Comp;aufx", "Oldie", "Oldie", false },
                   { "Zed;Keys;aumu", "Zed Piano", "Zed Labs", false } });

    // A restored plug-in stays by its kept name until the engine lists it, and its own line wins then.
    engine.write ("au_x64.cache", kyr::test::utf16le ("aufx;1;Old;Comp;a;b;c;d;Old Labs;Compressor;x\r\n"));
    catalog.load();
    const auto old = std::find_if (catalog.getEntries().begin(), catalog.getEntries().end(), [] (auto& e) { return e.id == "Old;Comp;aufx"; });
    // The dereferences below need a found entry, so a missing one ends the test here.
    ASSERT_NE (old, catalog.getEntries().end());
    EXPECT_EQ (old->name, "Compressor");
    EXPECT_EQ (old->vendor, "Old Labs");
}

TEST_F (CatalogMgrTest, FailuresAreReportedAndStopTheWritesOfTheirKind)
{
    // Unknown ids and a missing plug-in file: reported, nothing else changes for them.
    EXPECT_FALSE (catalog.applyBlacklist ({ "/gone/Nope.so", "No;Such;au" }));
    EXPECT_EQ (catalog.getStatusText(), "Blacklist finished with errors.");
    // Each message begins with the id it belongs to, so a pass over many ids can tell which ones
    // failed.
    EXPECT_TRUE (catalog.getErrors().contains ("/gone/Nope.so: Plugin file not found and not in filelist: /gone/Nope.so"));
    EXPECT_TRUE (catalog.getErrors().contains ("No;Such;au: AU plugin not found in au_x64.cache (or restorable backup)"));
    EXPECT_EQ (engine.read ("vst_x64.cache"), original["vst_x64.cache"]);

    // A backup that cannot be made stops the write.
    engine.backups().deleteRecursively();
    // A plain file with the folder's name keeps the backup folder from being created.
    engine.write ("KyrrinBackups", "in the way");
    EXPECT_FALSE (catalog.applyBlacklist ({ "/plugins/Alpha.so" }));
    EXPECT_EQ (catalog.getStatusText(), "Blacklist finished with errors.");
    // The message is the first in the list, so the errors of the previous pass were cleared.
    EXPECT_TRUE (catalog.getErrors()[0].startsWith ("Could not back up vst_filter_x64.cache")) << catalog.getErrors()[0];
    EXPECT_EQ (engine.read ("vst_filter_x64.cache"), original["vst_filter_x64.cache"]);
    // The cache must stay as it is when the filter write is stopped; otherwise Alpha would be gone
    // from the cache without being blacklisted.
    EXPECT_EQ (engine.read ("vst_x64.cache"), original["vst_x64.cache"]);
}

TEST_F (CatalogMgrTest, APassIsRefusedWhenAFileCannotBeReadOrTheHostMayRun)
{
    // Taken before the first refused pass, so the comparison at the end covers all of them.
    const auto before = engine.snapshot();
    host = platform::ProcessPresence::running;
    EXPECT_FALSE (catalog.applyBlacklist ({ "/plugins/Alpha.so" }));
    EXPECT_EQ (catalog.getStatusText(), "Quit Sibelius before applying blacklist.");
    EXPECT_FALSE (catalog.restore ({ "/plugins/Gamma.so" }));
    EXPECT_EQ (catalog.getStatusText(), "Quit Sibelius before restoring plugins.");
    // Tells a pass that was turned away before it began from one that ran and met errors.
    EXPECT_TRUE (catalog.wasRefused());

    // Not knowing counts as running, since a pass beside a live host could have its changes
    // overwritten.
    host = platform::ProcessPresence::unknown;
    EXPECT_FALSE (catalog.applyBlacklist ({ "/plugins/Alpha.so" }));
    EXPECT_TRUE (catalog.wasRefused());
    EXPECT_TRUE (catalog.getStatusText().contains ("Could not tell whether Sibelius is running"));

    // An AU cache that exists but cannot be read aborts the whole pass, VST side included.
    host = absent;
    engine.file ("au_x64.cache").deleteFile();
    // The link points to itself, so the file exists but opening it fails.
    ASSERT_EQ (::symlink ("au_x64.cache", engine.file ("au_x64.cache").getFullPathName().toRawUTF8()), 0);
    auto withLoop = engine.snapshot();
    EXPECT_FALSE (catalog.applyBlacklist ({ "/plugins/Alpha.so", "Acme;Verb;aufx" }));
    EXPECT_TRUE (catalog.wasRefused());
    EXPECT_EQ (catalog.getStatusText(), "Blacklist stopped: au_x64.cache cannot be read, so nothing was changed.");
    EXPECT_EQ (engine.snapshot(), withLoop);
    // The broken link is the one wanted difference. With that name taken out of both snapshots,
    // everything else must match the state before the refusals.
    withLoop.erase ("au_x64.cache");
    auto expected = before;
    expected.erase ("au_x64.cache");
    EXPECT_EQ (withLoop, expected);
}

TEST_F (CatalogMgrTest, HostProcessNamedLikeTheHostRefusesThePass)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    // This manager gets no setHostCheck call, so it uses its own check for the host process.
    PloguePluginCatalogMgr real { engine.engineFolder() };
    real.load();
    FakeHost fake (engine.home.path());
    // A started process may take a moment to show up in the process list, so the test waits for it
    // instead of asking once.
    ASSERT_TRUE (ov::test::runUntil ([] { return isSibeliusRunning(); }));
    const auto before = engine.snapshot();
    EXPECT_FALSE (real.applyBlacklist ({ "/plugins/Alpha.so" }));
    EXPECT_EQ (real.getStatusText(), "Quit Sibelius before applying blacklist.");
    EXPECT_EQ (engine.snapshot(), before);
    fake.end();
    ASSERT_TRUE (ov::test::runUntil ([] { return ! isSibeliusRunning(); }));
    // The same request succeeds once the process has ended, so it was the process that caused the
    // refusal.
    EXPECT_TRUE (real.applyBlacklist ({ "/plugins/Alpha.so" }));
}

TEST (KyrCatalogMgr, LoadMovesTheFirstOlderStoreIntoPlaceOnce)
{
    kyr::test::EngineFixture engine;
    engine.write ("TessbrinBackups/restorable-known.json", "{\"t\": {\"line\": \"tess\"}}");
    engine.write ("QuorvelBackups/restorable-known.json", "{\"q\": {\"line\": \"quor\"}}");
    PloguePluginCatalogMgr catalog { engine.engineFolder() };
    catalog.load();
    EXPECT_EQ (engine.read ("KyrrinBackups/restorable-known.json"), "{\"t\": {\"line\": \"tess\"}}");
    // The older store now differs from the one in place. A second load must leave the current
    // store alone, or lines saved since the first load would be lost.
    engine.write ("TessbrinBackups/restorable-known.json", "{}");
    catalog.load();
    EXPECT_EQ (engine.read ("KyrrinBackups/restorable-known.json"), "{\"t\": {\"line\": \"tess\"}}");
    // Lines in the store alone do not make catalog entries.
    EXPECT_TRUE (catalog.getEntries().empty());

    // Without the first older folder, the next one is used.
    kyr::test::EngineFixture onlyQuorvel;
    onlyQuorvel.write ("QuorvelBackups/restorable-known.json", "{\"q\": {\"line\": \"quor\"}}");
    PloguePluginCatalogMgr second { onlyQuorvel.engineFolder() };
    second.load();
    EXPECT_EQ (onlyQuorvel.read ("KyrrinBackups/restorable-known.json"), "{\"q\": {\"line\": \"quor\"}}");
}

namespace
{
// Sets or clears the immutable flag, which stops files in the folder from being created, removed
// or renamed, even by root, for whom plain permissions would not do. It does not reach into
// subfolders. The result is false when chattr is absent, fails, takes over five seconds or lacks
// the rights, and the caller then skips its test.
bool setImmutable (const juce::File& folder, bool immutable)
{
    juce::ChildProcess chattr;
    return chattr.start (juce::StringArray { "chattr", immutable ? "+i" : "-i", folder.getFullPathName() })
           && chattr.waitForProcessToFinish (5000) && chattr.getExitCode() == 0;
}
} // namespace

TEST_F (CatalogMgrTest, ARestoreWhoseWritesFailKeepsItsLinesInTheStore)
{
    ASSERT_TRUE (catalog.applyBlacklist ({ "/plugins/Alpha.so" }));
    const auto store = restorableStoreFile (engine.engineFolder());
    const auto blacklisted = engine.snapshot();

    // No file can be created in the engine folder; the backups and the store are elsewhere.
    if (! setImmutable (engine.engineFolder(), true))
        GTEST_SKIP() << "chattr is not available here";
    // The result is only kept here and checked after the flag is cleared. An assertion that left
    // the test in between would leave behind a folder that cannot be removed.
    const bool restored = catalog.restore ({ "/plugins/Alpha.so" });
    setImmutable (engine.engineFolder(), false);

    EXPECT_FALSE (restored);
    EXPECT_EQ (catalog.getStatusText(), "Restore finished with errors.");
    // The flag does not stop writing into a file that exists, so this error shows that a rewrite
    // needs to create a file in the folder.
    EXPECT_TRUE (catalog.getErrors().contains ("Could not write vst_filter_x64.cache.")) << catalog.getErrors().joinIntoString ("\n");
    // The store must give up a line only after it has been written to the cache, since by now it
    // may hold the only current copy.
    EXPECT_EQ (lookupRestorableStore ("/plugins/alpha.so", store)->line, "/plugins/Alpha.so;Alpha;Alpha Synth;Acme;1");
    EXPECT_EQ (engine.read ("vst_filter_x64.cache"), blacklisted.at ("vst_filter_x64.cache"));
    EXPECT_EQ (engine.read ("vst_x64.cache"), blacklisted.at ("vst_x64.cache"));

    // With the folder writable again, the same call completes from the line that was kept, and
    // only then does the store let it go.
    ASSERT_TRUE (catalog.restore ({ "/plugins/Alpha.so" }));
    EXPECT_FALSE (lookupRestorableStore ("/plugins/alpha.so", store));
    EXPECT_EQ (engine.read ("vst_filter_x64.cache"), original["vst_filter_x64.cache"]);
}

TEST_F (CatalogMgrTest, ARewriteKeepsEachFilesModeAndWritesThroughALinkToItsTarget)
{
    // The VST cache lives in another folder behind a relative link; the AU filter has a mode of its own.
    const auto elsewhere = engine.engineFolder().getSiblingFile ("SharedCaches");
    ASSERT_TRUE (elsewhere.createDirectory());
    ASSERT_TRUE (engine.file ("vst_x64.cache").moveFileTo (elsewhere.getChildFile ("vst_x64.cache")));
    // A relative link is resolved from the folder it lies in, so ".." leads to the parent that
    // both folders share.
    ASSERT_EQ (::symlink ("../SharedCaches/vst_x64.cache", engine.file ("vst_x64.cache").getFullPathName().toRawUTF8()), 0);
    // The usual umask of 022 would take the group's write bit from a new file, so 0664 survives
    // only if the mode is carried over. Likewise 0600 would come out wider on a freshly made file.
    ASSERT_EQ (::chmod (engine.file ("au_filter_x64.cache").getFullPathName().toRawUTF8(), 0664), 0);
    ASSERT_EQ (::chmod (elsewhere.getChildFile ("vst_x64.cache").getFullPathName().toRawUTF8(), 0600), 0);

    ASSERT_TRUE (catalog.applyBlacklist ({ "/plugins/Alpha.so", "Zed;Keys;aumu" })) << catalog.getErrors().joinIntoString ("\n");

    // Without followLink the result describes the link itself. A failed call gives 0, which
    // matches none of the modes expected below.
    const auto modeOf = [] (const juce::File& f, bool followLink)
    {
        struct stat info {};
        const auto path = f.getFullPathName().toRawUTF8();
        return (followLink ? ::stat (path, &info) : ::lstat (path, &info)) == 0 ? info.st_mode : 0u;
    };
    // Replacing the path by renaming a new file over it would turn the link into a plain file and
    // leave the target out of date.
    EXPECT_TRUE (S_ISLNK (modeOf (engine.file ("vst_x64.cache"), false)));
    EXPECT_EQ (kyr::test::bytesOf (elsewhere.getChildFile ("vst_x64.cache")),
               "/plugins/Beta.so;Beta;;Bolt Audio;0\ngarbage\n/plugins/Delta.so;;;Caf\xe9 Audio;1\n");
    // The mask drops the bits for the file type and leaves the permissions.
    EXPECT_EQ (modeOf (elsewhere.getChildFile ("vst_x64.cache"), true) & 07777, 0600u);
    EXPECT_EQ (modeOf (engine.file ("au_filter_x64.cache"), true) & 07777, 0664u);
    EXPECT_EQ (engine.read ("au_filter_x64.cache"), "Old;Comp;aufx;1;Oldie\r\nZed;Keys;aumu;1;Zed Labs\r\nZed;Keys;aumu;1048578;Zed Labs\r\n");
    elsewhere.deleteRecursively();
}

TEST_F (CatalogMgrTest, ThousandsOfAuPluginsAreBlacklistedAndRestoredInOnePassEach)
{
    std::string cache;
    juce::StringArray keys;
    const std::string padding (200, 'p');
    for (int i = 0; i < 3000; ++i)
    {
        cache += "type" + std::to_string (i) + ";7;Maker;Plug" + std::to_string (i) + ";a;b;c;d;Vendor;Name;" + padding + "\r\n";
        // The key takes the third, fourth and first field of the cache line: "type0;7;Maker;Plug0"
        // gives "Maker;Plug0;type0".
        keys.add ("Maker;Plug" + juce::String (i) + ";type" + juce::String (i));
    }
    engine.write ("au_x64.cache", cache);
    engine.write ("au_filter_x64.cache", "");

    ASSERT_TRUE (catalog.applyBlacklist (keys)) << catalog.getErrors().joinIntoString ("\n");
    const auto filter = engine.read ("au_filter_x64.cache");
    EXPECT_EQ (juce::StringArray::fromLines (filter).size(), 6001); // two lines each, and the text after the last line end
    // The last plug-in asked for is also the last in the file, with the 7 from its cache line in
    // the first of its two lines.
    EXPECT_TRUE (juce::String (filter).endsWith ("Maker;Plug2999;type2999;7;Vendor\r\nMaker;Plug2999;type2999;1048578;Vendor\r\n"));
    EXPECT_EQ (engine.read ("au_x64.cache"), "");

    ASSERT_TRUE (catalog.restore (keys)) << catalog.getErrors().joinIntoString ("\n");
    EXPECT_EQ (engine.read ("au_filter_x64.cache"), "");
    // The bytes match because the keys are in the order of the cache lines and each line is added
    // at the end. The emptied file no longer shows a line end, so this also relies on CR LF being
    // the one used for an empty file.
    EXPECT_EQ (engine.read ("au_x64.cache"), cache);
}
