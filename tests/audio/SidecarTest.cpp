// The score's sidecar folder: layout, JSON files, load/save/sync, stale cleanup and hostile input.
#include "products/lmv/audio/media/MediaPeakCache.h"
#include "products/lmv/audio/media/MediaPoolIo.h"
#include "products/lmv/audio/media/PcmLoading.h"
#include "products/lmv/audio/media/Sidecar.h"
#include "products/lmv/audio/media/SidecarAutoSave.h"
#include "products/lmv/audio/media/TrackIo.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/Track.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace lmv;

namespace
{
const juce::String idA = "aaaaaaaa-0000-4000-8000-000000000001";
const juce::String idB = "bbbbbbbb-0000-4000-8000-000000000002";

struct SidecarFixture : ::testing::Test
{
    juce::File folder = ov::test::makeUniqueTempFolder ("sidecar");
    Score score { juce::ValueTree (sid::SCORE) };
    sidecar::SidecarPaths paths { folder.getChildFile ("Song.sib") };

    SidecarFixture() { score.fileName = folder.getChildFile ("Song.sib").getFullPathName(); }
    ~SidecarFixture() override { folder.deleteRecursively(); }

    Track addTrack (const juce::String& name = "Voice") { return Track (score.addAudioTrack (name)); }

    juce::File media (const juce::String& name, juce::int64 frames = 1000)
    {
        auto file = folder.getChildFile (name);
        EXPECT_TRUE (ov::test::writeAudioFile (file, 1, frames, 48000.0, ov::test::ramp (frames)));
        return file;
    }

    juce::File trackFile (const Track& track) const
    {
        return paths.tracks.getChildFile (track.getTree()[sid::id].toString() + ".json");
    }

};

MediaRegistry registryOf (Score& score) { return ScoreMetaData (score.getMetaData()).getMediaRegistry(); }

} // namespace

TEST_F (SidecarFixture, PathsAndEmptyScorePath)
{
    EXPECT_EQ (paths.root, folder.getChildFile ("Song.ovan"));
    EXPECT_EQ (paths.manifest, folder.getChildFile ("Song.ovan/manifest.json"));
    EXPECT_EQ (paths.mediaPool, folder.getChildFile ("Song.ovan/media-pool.json"));
    EXPECT_EQ (paths.cache, folder.getChildFile ("Song.ovan/cache"));
    const sidecar::SidecarPaths none { juce::File() };
    for (const auto* f : { &none.root, &none.manifest, &none.mediaPool, &none.tracks, &none.peaks, &none.audio, &none.cache })
        EXPECT_EQ (*f, juce::File());
    EXPECT_EQ (sidecar::SidecarPaths::forScorePath ("relative/Song.sib").root, juce::File());
}

TEST_F (SidecarFixture, SaveWritesTheLayoutWithCrlfAndKeyOrder)
{
    auto track = addTrack();
    const auto file = media ("take.wav");
    const auto id = registryOf (score).addOrFindMedia (file);
    track.addClip (id, 256, 1024, 10, 0, 0.8f);
    track.getTree().setProperty (sid::mute, true, nullptr);

    ASSERT_TRUE (sidecar::save (score, nullptr));
    for (const auto* dir : { &paths.tracks, &paths.peaks, &paths.audio, &paths.cache })
        EXPECT_TRUE (dir->isDirectory());

    const auto manifest = paths.manifest.loadFileAsString();
    EXPECT_TRUE (manifest.startsWith ("{\r\n  \"schemaVersion\": 1,\r\n  \"sibBaseName\": \"Song\",\r\n  \"writtenUtc\": \"")) << manifest;
    EXPECT_FALSE (manifest.replace ("\r\n", "").containsChar ('\n'));

    const auto pool = paths.mediaPool.loadFileAsString();
    const char* poolKeys[] = { "\"schemaVersion\"", "\"sources\"", "\"id\"", "\"location\"", "\"path\"", "\"displayName\"",
                               "\"sampleRate\"", "\"numChannels\"", "\"lengthInSamples\"", "\"status\"" };
    int last = -1;
    for (const auto* key : poolKeys)
    {
        const auto at = pool.indexOf (key);
        EXPECT_GT (at, last) << key << " in\n" << pool;
        last = at;
    }
    EXPECT_TRUE (pool.contains ("\"status\": \"Ok\""));

    const auto trackText = trackFile (track).loadFileAsString();
    const char* trackKeys[] = { "\"schemaVersion\"", "\"trackId\"", "\"mute\": true", "\"solo\": false", "\"fixedHeight\"",
                                "\"clips\"", "\"mediaId\"", "\"startTicks\": 256", "\"lengthTicks\": 1024",
                                "\"sourceOffsetSamples\": 10", "\"sourceLengthSamples\": 0", "\"gain\"" };
    last = -1;
    for (const auto* key : trackKeys)
    {
        const auto at = trackText.indexOf (key);
        EXPECT_GT (at, last) << key << " in\n" << trackText;
        last = at;
    }
    // The gain goes through single precision: 0.8f written with up to 15 decimals.
    EXPECT_TRUE (trackText.contains ("0.800000011920929")) << trackText;
}

TEST (SidecarManifest, TimestampFormat)
{
    const auto text = sidecar::manifestTimestamp (juce::Time (2026, 0, 5, 7, 8, 9, 45));
    EXPECT_TRUE (text.startsWith ("2026-01-05T07:08:09.045")) << text;
    const auto zone = text.substring (23);
    EXPECT_TRUE (zone == "Z" || (zone.length() == 6 && zone[3] == ':')) << text;
}

TEST_F (SidecarFixture, DecodesMediaPoolValuesAsGiven)
{
    paths.createDirectories();
    paths.mediaPool.replaceWithText (R"({"schemaVersion": 1, "sources": [
        {"id": ")" + idA + R"(", "sampleRate": 48000, "lengthInSamples": 1.5e6, "status": "ok", "numChannels": 2},
        {"id": ")" + idB + R"(", "location": "", "sampleRate": "fast", "lengthInSamples": 77, "status": "Unsupported"},
        7, "text", null,
        {"id": "../../../etc", "location": "local", "path": "../../../etc/passwd"},
        {"id": "AAAAAAAA-0000-4000-8000-000000000001"}
    ]})");
    auto registry = registryOf (score);
    ASSERT_TRUE (sidecar::MediaPoolIo::decode (paths.mediaPool, registry));
    ASSERT_EQ (registry.getTree().getNumChildren(), 2);
    const auto a = registry.getTree().getChild (0);
    EXPECT_TRUE (a[sid::sampleRate].isDouble());
    EXPECT_EQ ((double) a[sid::sampleRate], 48000.0);
    EXPECT_EQ ((juce::int64) a[sid::lengthInSamples], 1500000);
    EXPECT_EQ (a[sid::status].toString(), "Missing");
    EXPECT_EQ (a[sid::location].toString(), "external");
    EXPECT_EQ ((int) a[sid::numChannels], 2);
    const auto b = registry.getTree().getChild (1);
    EXPECT_EQ (b[sid::location].toString(), "external");
    EXPECT_EQ ((double) b[sid::sampleRate], 0.0);
    EXPECT_EQ ((juce::int64) b[sid::lengthInSamples], 77);
    EXPECT_EQ (b[sid::status].toString(), "Unsupported");
}

TEST_F (SidecarFixture, HostileOrBrokenFilesChangeNothing)
{
    paths.createDirectories();
    auto registry = registryOf (score);
    registryOf (score).addOrFindMedia (media ("keep.wav"));
    auto track = addTrack();
    track.addClip (idA, 0, 100, 0, 0, 1.0f);

    const juce::String broken[] = {
        "", "not json", "[1, 2]", R"({"sources": 5})", R"({"sources": [ {"id": ")" + idA + "\"}",
        juce::String::repeatedString ("[", 100000) + juce::String::repeatedString ("]", 100000),
        "{\"sources\": " + juce::String::repeatedString ("[", 5000),
    };
    for (const auto& text : broken)
    {
        paths.mediaPool.replaceWithText (text);
        trackFile (track).replaceWithText (text);
        EXPECT_FALSE (sidecar::MediaPoolIo::decode (paths.mediaPool, registry)) << text.substring (0, 40);
        EXPECT_EQ (registry.getTree().getNumChildren(), 1);
        if (! text.startsWith ("{\"sources\": 5"))
        {
            EXPECT_FALSE (sidecar::TrackIo::decode (trackFile (track), track)) << text.substring (0, 40);
            EXPECT_EQ (track.getTree().getNumChildren(), 1);
        }
    }
}

TEST_F (SidecarFixture, TrackFileDecodeCases)
{
    auto track = addTrack();
    track.getTree().setProperty (sid::mute, true, nullptr);
    track.addClip (idA, 0, 100, 0, 0, 1.0f);
    paths.createDirectories();
    const auto file = trackFile (track);

    struct Case { const char* what; juce::String json; bool mute; int clips; };
    const Case cases[] = {
        { "no mute keeps mute", R"({"solo": true, "clips": [{"mediaId": ")" + idB + R"(", "startTicks": 5, "gain": 0.5}]})", true, 1 },
        { "clips not an array removes all", R"({"mute": false, "clips": 3})", false, 0 },
        { "hostile ids and values are skipped or clamped",
          R"({"clips": [{"mediaId": "../x"}, 4, {"mediaId": ")" + idA + R"(", "startTicks": 1e300, "sourceOffsetSamples": -1e300}]})", true, 1 },
    };
    for (const auto& c : cases)
    {
        track.getTree().setProperty (sid::mute, true, nullptr);
        file.replaceWithText (c.json);
        ASSERT_TRUE (sidecar::TrackIo::decode (file, track)) << c.what;
        EXPECT_EQ ((bool) track.getTree()[sid::mute], c.mute) << c.what;
        EXPECT_EQ (track.getTree().getNumChildren(), c.clips) << c.what;
    }
    const auto clip = track.getTree().getChild (0);
    EXPECT_EQ ((int) clip[sid::startTicks], std::numeric_limits<int>::max());
    EXPECT_LT ((juce::int64) clip[sid::sourceOffsetSamples], 0);
    EXPECT_EQ ((double) clip[sid::gain], 1.0);

    Track staff { juce::ValueTree (sid::TRACK) };
    EXPECT_FALSE (sidecar::TrackIo::decode (file, staff)) << "a staff track reads no file";
}

TEST_F (SidecarFixture, SyncSavesANewFolderThenLoadsItBack)
{
    MediaPeakCache peaks;
    auto track = addTrack();
    const auto id = registryOf (score).addOrFindMedia (media ("take.wav"));
    track.addClip (id, 0, 512, 0, 0, 1.0f);

    ASSERT_TRUE (sidecar::syncOnScoreLoad (score, &peaks)) << "no folder yet: saved";
    EXPECT_TRUE (paths.mediaPool.existsAsFile());
    EXPECT_EQ (peaks.getPeaksFolder(), paths.peaks);

    // A fresh read of the score from the host: tracks with ids and names only, no clips.
    Score reread { juce::ValueTree (sid::SCORE) };
    reread.fileName = score.fileName;
    auto copy = Track (track.getTree().createCopy());
    copy.getTree().removeAllChildren (nullptr);
    reread.getTrackList().appendChild (copy.getTree(), nullptr);
    ASSERT_TRUE (sidecar::syncOnScoreLoad (reread, nullptr));
    EXPECT_EQ (copy.getTree().getNumChildren(), 1);
    EXPECT_EQ (copy.getTree().getChild (0)[sid::mediaId].toString(), id);
    EXPECT_EQ (registryOf (reread).getStatus (id), MediaStatus::ok);
}

TEST_F (SidecarFixture, EntriesTheKitDidNotWriteAreKeptAsTheyWereAndNeverNameAFile)
{
    auto track = addTrack();
    const auto id = registryOf (score).addOrFindMedia (media ("take.wav"));
    track.addClip (id, 0, 512, 0, 0, 1.0f);
    ASSERT_TRUE (sidecar::save (score, nullptr));

    const juce::String foreignSources[] = { R"({"id": "../../outside", "location": "local", "path": "../../outside/x.wav"})",
                                            R"({"id": "AAAAAAAA-0000-4000-8000-000000000001", "note": "upper case"})", "7", "null" };
    const juce::String foreignClips[] = { R"({"mediaId": "../../outside", "startTicks": 3})", R"("a text")" };
    const auto withForeign = [] (const juce::String& text, const juce::String& listName, const juce::StringArray& entries) {
        const auto open = text.indexOf ("\"" + listName + "\"");
        const auto bracket = text.indexOf (open, "[");
        return text.substring (0, bracket + 1) + entries.joinIntoString (", ") + ", " + text.substring (bracket + 1);
    };
    paths.mediaPool.replaceWithText (withForeign (paths.mediaPool.loadFileAsString(), "sources", juce::StringArray (foreignSources, 4)));
    trackFile (track).replaceWithText (withForeign (trackFile (track).loadFileAsString(), "clips", juce::StringArray (foreignClips, 2)));

    const auto listed = [] (const juce::File& file, const char* listName) {
        juce::StringArray entries;
        const auto parsed = juce::JSON::parse (file);
        if (const auto* list = parsed[listName].getArray())
            for (const auto& entry : *list)
                entries.add (juce::JSON::toString (entry, true));
        return entries;
    };
    const auto expected = [] (const juce::String& kitEntry, const juce::String* foreign, int count) {
        juce::StringArray entries { kitEntry };
        for (int i = 0; i < count; ++i)
            entries.add (juce::JSON::toString (juce::JSON::fromString (foreign[i]), true));
        return entries;
    };
    // Two rounds: what was kept is written once, not again on each save.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        track.getTree().removeAllChildren (nullptr);
        ASSERT_TRUE (sidecar::syncOnScoreLoad (score, nullptr));
        ASSERT_EQ (registryOf (score).getTree().getNumChildren(), 1);
        ASSERT_EQ (track.getTree().getNumChildren(), 1);
        ASSERT_TRUE (sidecar::save (score, nullptr));
        const auto pool = listed (paths.mediaPool, "sources"), clips = listed (trackFile (track), "clips");
        ASSERT_EQ (pool.size(), 5);
        EXPECT_EQ (pool.joinIntoString ("\n"), expected (pool[0], foreignSources, 4).joinIntoString ("\n"));
        EXPECT_TRUE (pool[0].contains (id));
        ASSERT_EQ (clips.size(), 3);
        EXPECT_EQ (clips.joinIntoString ("\n"), expected (clips[0], foreignClips, 2).joinIntoString ("\n"));
    }
    EXPECT_EQ (ov::test::filesOutside (folder, paths.root).size(), 1) << "the take only";
    EXPECT_FALSE (folder.getChildFile ("outside").exists());
}

TEST_F (SidecarFixture, NoFolderWithoutNameOrAudioTracks)
{
    MediaPeakCache peaks;
    peaks.setPeaksFolder (folder);
    EXPECT_FALSE (sidecar::syncOnScoreLoad (score, &peaks)) << "no audio tracks";
    EXPECT_FALSE (paths.root.exists());
    addTrack();
    score.fileName = {};
    EXPECT_FALSE (sidecar::syncOnScoreLoad (score, &peaks));
    EXPECT_EQ (peaks.getPeaksFolder(), juce::File());
    EXPECT_FALSE (sidecar::ensureFolder (score));
    EXPECT_FALSE (sidecar::saveIfNeeded (score, &peaks));
}

TEST_F (SidecarFixture, EnsureFolderCreatesTreeAndManifest)
{
    addTrack();
    ASSERT_TRUE (sidecar::ensureFolder (score));
    EXPECT_TRUE (paths.manifest.existsAsFile());
    EXPECT_TRUE (paths.cache.isDirectory());
    EXPECT_TRUE (sidecar::ensureFolder (score));
}

TEST_F (SidecarFixture, RemovesStalePeakAndCacheFiles)
{
    addTrack();
    auto registry = registryOf (score);
    const auto live = media ("live.wav");
    const auto liveId = registry.addOrFindMedia (live);
    const auto gone = media ("gone.wav");
    const auto goneId = registry.addOrFindMedia (gone);
    gone.deleteFile();
    paths.createDirectories();

    const auto liveCache = pcmCacheFileName (liveId, live.getSize(), live.getLastModificationTime().toMilliseconds());
    const auto oldLiveCache = pcmCacheFileName (liveId, live.getSize() + 1, 200);
    for (const auto& name : { liveCache, oldLiveCache, goneId + "-100-200.wav", idB + "-1-2.wav" })
        paths.cache.getChildFile (name).create();
    for (const auto& name : { liveId + ".peaks", goneId + ".peaks", idB + ".peaks" })
        paths.peaks.getChildFile (name).create();
    paths.peaks.getChildFile ("sub").createDirectory();
    paths.peaks.getChildFile ("sub/" + idB + ".peaks").create();

    ASSERT_TRUE (sidecar::save (score, nullptr));
    EXPECT_TRUE (paths.cache.getChildFile (liveCache).existsAsFile());
    EXPECT_FALSE (paths.cache.getChildFile (oldLiveCache).exists()) << "media changed since";
    EXPECT_TRUE (paths.cache.getChildFile (goneId + "-100-200.wav").existsAsFile()) << "media temporarily missing";
    EXPECT_FALSE (paths.cache.getChildFile (idB + "-1-2.wav").exists()) << "media no longer registered";
    EXPECT_TRUE (paths.peaks.getChildFile (liveId + ".peaks").existsAsFile());
    EXPECT_TRUE (paths.peaks.getChildFile (goneId + ".peaks").existsAsFile());
    EXPECT_FALSE (paths.peaks.getChildFile (idB + ".peaks").exists());
    EXPECT_TRUE (paths.peaks.getChildFile ("sub/" + idB + ".peaks").exists()) << "subfolders are left alone";
}

TEST_F (SidecarFixture, HostileTrackIdsWriteNothingOutsideTheFolder)
{
    auto track = addTrack();
    track.getTree().setProperty (sid::id, "../../escaped", nullptr);
    auto other = addTrack();
    other.getTree().setProperty (sid::id, "/tmp/abs", nullptr);
    registryOf (score).addOrFindMedia (media ("m.wav"));
    const auto before = ov::test::filesOutside (folder, paths.root).size();
    ASSERT_TRUE (sidecar::save (score, nullptr));
    EXPECT_EQ (ov::test::filesOutside (folder, paths.root).size(), before);
    EXPECT_EQ (paths.tracks.getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (SidecarFixture, LocalMediaResolvesThroughTheBoundRegistry)
{
    addTrack();
    auto registry = sidecar::boundRegistry (score);
    EXPECT_EQ (registry.getRoot(), paths.root);
    const auto id = registry.addOrFindMedia (media ("v.wav"));
    ASSERT_TRUE (registry.copyIntoSidecar (id));
    // Any later handle bound to the score resolves the local path inside the folder.
    EXPECT_EQ (sidecar::boundRegistry (score).resolveFile (id), paths.audio.getChildFile (id + "/v.wav"));
    EXPECT_EQ (registryOf (score).resolveFile (id), juce::File()) << "an unbound handle resolves no local media";
}

TEST_F (SidecarFixture, AutoSaveKeepsCommittedEditsAcrossScoreReads)
{
    sidecar::SidecarAutoSave autoSave (nullptr, 50);
    auto track = addTrack();
    const auto id = registryOf (score).addOrFindMedia (media ("take.wav"));
    ASSERT_TRUE (autoSave.onScoreRead (score)) << "first read: the folder is created";

    // A committed gesture adds a clip; the debounced save writes it.
    track.addClip (id, 0, 512, 0, 0, 1.0f);
    autoSave.noteCommittedChange (score);
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! autoSave.hasPending(); }));
    EXPECT_TRUE (trackFile (track).loadFileAsString().contains (id));

    // Another gesture, then a full re-read arrives before the pause ends: the read clears the
    // tracks (the host knows only ids and names), yet the newest clips come back.
    track.addClip (id, 1024, 512, 0, 0, 1.0f);
    autoSave.noteCommittedChange (score);
    EXPECT_TRUE (autoSave.hasPending());
    track.getTree().removeAllChildren (nullptr);
    ASSERT_TRUE (autoSave.onScoreRead (score));
    EXPECT_EQ (track.getTree().getNumChildren(), 2);
    EXPECT_FALSE (autoSave.hasPending());
}

TEST_F (SidecarFixture, AutoSaveWritesToTheScoreTheEditBelongedTo)
{
    auto track = addTrack();
    const auto id = registryOf (score).addOrFindMedia (media ("take.wav"));
    track.addClip (id, 0, 512, 0, 0, 1.0f);
    {
        sidecar::SidecarAutoSave autoSave (nullptr, 10000);
        autoSave.noteCommittedChange (score);
        score.fileName = folder.getChildFile ("Other.sib").getFullPathName(); // saved under a new name
    } // destruction flushes
    EXPECT_TRUE (trackFile (track).existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("Other.ovan").exists());
}

TEST_F (SidecarFixture, AutoSaveKeepsEditsWhileTheFolderCannotBeWritten)
{
    sidecar::SidecarAutoSave autoSave (nullptr, 10000);
    auto track = addTrack();
    const auto id = registryOf (score).addOrFindMedia (media ("take.wav"));
    paths.root.replaceWithText ("a file where the folder should be");
    track.addClip (id, 0, 512, 0, 0, 1.0f);
    autoSave.noteCommittedChange (score);
    EXPECT_FALSE (autoSave.flush());
    EXPECT_TRUE (autoSave.hasPending());
    EXPECT_FALSE (autoSave.onScoreRead (score));
    EXPECT_EQ (track.getTree().getNumChildren(), 1) << "the in-memory edit stays";

    paths.root.deleteFile();
    EXPECT_TRUE (autoSave.flush());
    EXPECT_TRUE (trackFile (track).loadFileAsString().contains (id));
}

namespace
{
/** A score whose folder was saved with two tracks, each with a clip of one medium, and a cache
    file for that medium; then read again from the host (tracks without clips). */
struct SavedFolder : SidecarFixture
{
    SavedFolder()
    {
        first.addClip (mediaId, 0, 512, 0, 0, 1.0f);
        second.addClip (mediaId, 512, 512, 0, 0, 1.0f);
        EXPECT_TRUE (sidecar::save (score, nullptr));
        cacheFile = paths.cache.getChildFile (pcmCacheFileName (mediaId, take.getSize(), take.getLastModificationTime().toMilliseconds()));
        EXPECT_TRUE (cacheFile.create());
        for (auto track : { first, second })
            track.getTree().removeAllChildren (nullptr);
    }

    juce::Array<juce::File> setAsideIn (const juce::File& dir) const
    {
        return dir.findChildFiles (juce::File::findFiles, false, "*.unreadable-*");
    }

    Track first = addTrack ("One"), second = addTrack ("Two");
    juce::File take = media ("take.wav");
    juce::String mediaId = registryOf (score).addOrFindMedia (take);
    juce::File cacheFile;
};

TEST_F (SavedFolder, UnreadableFilesAreSetAsideOnceAndTheRestIsKept)
{
    const juce::String damaged = "{\"sources\": [ {\"id\": ";
    paths.mediaPool.replaceWithText (damaged);
    trackFile (second).replaceWithText (damaged);

    juce::StringArray told;
    ASSERT_FALSE (sidecar::syncOnScoreLoad (score, nullptr, &told));
    const auto poolAside = setAsideIn (paths.root), trackAside = setAsideIn (paths.tracks);
    ASSERT_EQ (poolAside.size(), 1);
    ASSERT_EQ (trackAside.size(), 1);
    EXPECT_TRUE (poolAside[0].getFileName().matchesWildcard ("media-pool.unreadable-????????-??????.json", false)) << poolAside[0].getFileName();
    EXPECT_EQ (told.joinIntoString ("|"), poolAside[0].getFullPathName() + "|" + trackAside[0].getFullPathName());
    EXPECT_EQ (first.getTree().getNumChildren(), 1) << "the readable track file still loads";
    EXPECT_EQ (registryOf (score).getTree().getNumChildren(), 1) << "the registry the score stored stays";

    // The next save writes what is known and leaves the damaged copies and the caches alone.
    ASSERT_TRUE (sidecar::save (score, nullptr));
    EXPECT_EQ (poolAside[0].loadFileAsString(), damaged);
    EXPECT_EQ (trackAside[0].loadFileAsString(), damaged);
    EXPECT_TRUE (cacheFile.existsAsFile());
    EXPECT_TRUE (trackFile (first).loadFileAsString().contains (mediaId));

    told.clear();
    EXPECT_TRUE (sidecar::syncOnScoreLoad (score, nullptr, &told)) << "the folder now reads whole";
    EXPECT_TRUE (told.isEmpty()) << "the user is told once";
}

TEST_F (SavedFolder, AFailedTrackFileWriteIsReportedAndTheAutoSaveRetries)
{
    sidecar::SidecarAutoSave autoSave (nullptr, 10000);
    trackFile (second).deleteFile();
    trackFile (second).createDirectory(); // a folder where the track file goes: the write fails
    second.addClip (mediaId, 0, 256, 0, 0, 1.0f);
    EXPECT_FALSE (sidecar::save (score, nullptr));

    autoSave.noteCommittedChange (score);
    EXPECT_FALSE (autoSave.flush());
    EXPECT_TRUE (autoSave.hasPending()) << "the edit waits for the next try";
    trackFile (second).deleteRecursively();
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! autoSave.hasPending(); }));
    EXPECT_TRUE (trackFile (second).loadFileAsString().contains (mediaId));
}

TEST_F (SavedFolder, CleanUpKeepsToTheKitsOwnNamesAndNeverFollowsALink)
{
    const auto outside = ov::test::makeUniqueTempFolder ("sidecar-outside");
    const auto strangerCache = outside.getChildFile (idB + "-1-2.wav"), strangerPeaks = outside.getChildFile (idB + ".peaks");
    for (const auto& f : { strangerCache, strangerPeaks })
        ASSERT_TRUE (f.create());
    struct Case { const char* what; juce::String name; bool kept; };
    const Case cacheCases[] = {
        { "a user's file", "mix.wav", true },
        { "a kit name with other words", idB + "-old.wav", true },
        { "a stale conversion", idB + "-1-2.part", false },
        { "a stale cache file", idB + "-1-2.wav", false },
    };
    for (const auto& c : cacheCases)
        ASSERT_TRUE (paths.cache.getChildFile (c.name).create());
    ASSERT_TRUE (outside.getChildFile (idA + "-5-6.wav").create());
    ASSERT_TRUE (outside.getChildFile (idA + "-5-6.wav").createSymbolicLink (paths.cache.getChildFile (idA + "-5-6.wav"), true));
    // "peaks" is a link out of the folder.
    paths.peaks.deleteRecursively();
    ASSERT_TRUE (outside.createSymbolicLink (paths.peaks, true));

    ASSERT_TRUE (sidecar::save (score, nullptr));
    for (const auto& c : cacheCases)
        EXPECT_EQ (paths.cache.getChildFile (c.name).existsAsFile(), c.kept) << c.what;
    EXPECT_TRUE (outside.getChildFile (idA + "-5-6.wav").existsAsFile()) << "a link's target";
    EXPECT_TRUE (paths.cache.getChildFile (idA + "-5-6.wav").isSymbolicLink()) << "the link itself";
    EXPECT_TRUE (strangerCache.existsAsFile());
    EXPECT_TRUE (strangerPeaks.existsAsFile()) << "nothing is deleted through a linked folder";
    outside.deleteRecursively();
}
} // namespace
