// Audio tracks through the whole product: the main product fetches its score from the host
// stand-in over a real socket, files are dropped on an audio lane, clips are moved and trimmed, and
// the sidecar folder next to the stand-in's score file keeps them across closing and reopening.
#include "AudioFixtures.h"
#include "AudioProductFixture.h"

#include "products/lmv/audio/lanes/AudioClipGroupDrag.h"
#include "products/lmv/audio/lanes/AudioClipGroupTrim.h"
#include "products/lmv/audio/engine/AudioPlaybackEngine.h"
#include "products/lmv/audio/lanes/AudioLane.h"
#include "products/lmv/audio/media/Sidecar.h"
#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/model/KeyEditorContext.h"
#include "products/lmv/model/Lumivar.h"
#include "products/lmv/model/ScoreMetaData.h"
#include "products/lmv/model/SelectionSvc.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using namespace lmv;

/** The clips of a track as "mediaId start length offset source", in child order. */
juce::StringArray clipsOf (const juce::ValueTree& track)
{
    juce::StringArray clips;
    // Samples are listed beside ticks so that comparing two lists also catches a clip whose place
    // survived but whose piece of the medium did not.
    Track (track).forEachClip ([&clips] (AudioClip clip) {
        const auto& c = clip.getTree();
        clips.add (c[sid::mediaId].toString() + " " + c[sid::startTicks].toString() + " " + c[sid::lengthTicks].toString()
                   + " " + c[sid::sourceOffsetSamples].toString() + " " + c[sid::sourceLengthSamples].toString());
    });
    return clips;
}

// Adds a lane of the test's own to the product fixture, because drops and gestures are made by
// calling the lane directly and not through the editor window.
class AudioTracksEndToEnd : public ov::test::AudioProductFixture
{
protected:
    /** An audio lane over the product's score, as the editor's tracks area makes one. */
    void showLane (const juce::ValueTree& track)
    {
        KeyEditorContext context (*product->getScore(), nullptr);
        // With snapping off, the drag by 200 and the trim by 256 ticks take effect unrounded.
        SnapSettings (context.laneContext.snapSettings).setEnabled (false);
        context.laneContext.cameraState.setProperty (sid::scrollX, 0, nullptr); // the editor scrolled to the passage
        // The lane uses the product's own peak cache, so the peaks awaited in the test are the
        // ones the product holds.
        lane = std::make_unique<AudioLane> (track, context.laneContext, &product->getMediaPeakCache(), nullptr);
        lane->setSize (1200, 60);
    }

    // Looks the track up by id because reopening replaces the track trees; the result is an
    // invalid tree if no track has the id.
    juce::ValueTree audioTrackWithId (const juce::String& id)
    {
        for (const auto& track : product->getScore()->getTrackList())
            if (track[sid::id].toString() == id)
                return track;
        return {};
    }

    // The gestures take their clips from the product's selection when they begin, so this has to
    // come before begin.
    void selectOnly (const juce::ValueTree& clip)
    {
        product->getSelectionSvc()->selectOnlyClip (AudioClip (clip));
    }

    // Being a member of the derived class, the lane is destroyed before the fixture's destructor
    // resets the kit, whose product owns the peak cache the lane points to.
    std::unique_ptr<AudioLane> lane;
};

// One long passage, as every stage needs the one before it: add a track, drop files, move and
// trim, wait for the folder, close, and read everything back after reopening.
TEST_F (AudioTracksEndToEnd, DroppedMovedAndTrimmedClipsSurviveClosingAndReopening)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "the key editor needs a display";
    ASSERT_NE (product, nullptr);
    openEditor();
    ASSERT_EQ (product->getScore()->fileName, scoreFile.getFullPathName());

    const auto track = product->addAudioTrack ("Strings");
    const auto trackId = track[sid::id].toString();
    const auto sidecarRoot = folder.getChildFile ("Song.ovan");
    EXPECT_TRUE (sidecarRoot.getChildFile ("manifest.json").existsAsFile()) << "adding an audio track makes the folder";
    // The metadata travels to the host over the socket, so it is polled for and not expected at
    // once.
    ASSERT_TRUE (ov::test::runUntil ([&] { return host.dumpScore()["otherInformation"].toString().contains (trackId); }))
        << "the track list reaches the host's score metadata";
    EXPECT_TRUE (host.dumpScore()["otherInformation"].toString().contains ("audioTracks"));

    showLane (track);
    juce::StringArray files;
    for (const auto* name : { "one.wav", "two.wav", "three.wav" })
    {
        files.add (folder.getChildFile (name).getFullPathName());
        // Each file has two channels and 96000 frames at 48 kHz, which is two seconds.
        ASSERT_TRUE (ov::test::writeAudioFile (folder.getChildFile (name), 2, 96000, 48000.0, ov::test::ramp (96000)));
    }
    folder.getChildFile ("notes.txt").replaceWithText ("not audio");
    // The text file goes between the first two WAVs, so the second clip's start at 1024 also shows
    // that a refused file leaves no gap.
    files.insert (1, folder.getChildFile ("notes.txt").getFullPathName());
    ASSERT_TRUE (lane->isInterestedInFileDrag (files));
    // At the editor's zoom x = 40 is tick 256, and the three clips of 768 ticks follow one another
    // from there.
    lane->filesDropped (files, 40, 10);
    ASSERT_EQ (track.getNumChildren(), 3) << "the text file is refused";
    const auto first = track.getChild (0);
    const auto second = track.getChild (1);
    EXPECT_EQ ((int) first[sid::startTicks], 256);
    EXPECT_EQ ((int) first[sid::lengthTicks], 768) << "2 s at 90 BPM";
    EXPECT_EQ ((int) second[sid::startTicks], 1024);
    EXPECT_EQ ((int) track.getChild (2)[sid::startTicks], 1792);

    // The drag asks for the lanes through a callback; here the list holds the one lane, so the
    // clip can move in time only.
    AudioClipGroupDrag drag ([this] { return std::vector<AudioLane*> { lane.get() }; });
    selectOnly (second);
    drag.begin (*product->getSelectionSvc(), track);
    // 1024 + 200 gives 1224. The clip now overlaps the third one at 1792, which the move does not
    // prevent.
    drag.update (200, SnapSettings (lane->getContext().snapSettings), lane.get());
    drag.commit();
    EXPECT_EQ ((int) second[sid::startTicks], 1224);

    AudioClipGroupTrim trim;
    selectOnly (first);
    trim.begin (*product->getSelectionSvc(), AudioClipGroupTrim::Edge::End,
                ScoreMetaData (product->getScore()->getMetaData()).getMediaRegistry());
    // The end moves from 768 to 512 ticks. The clip plays 96000 / 768 = 125 samples a tick, so its
    // source shrinks to 512 * 125 = 64000 samples.
    trim.update (-256, SnapSettings (lane->getContext().snapSettings));
    trim.commit();
    EXPECT_EQ ((int) first[sid::lengthTicks], 512);
    EXPECT_EQ ((juce::int64) first[sid::sourceLengthSamples], 64000);

    const auto trackFile = sidecarTrackFile (trackId);
    EXPECT_TRUE (ov::test::runUntil ([&] { return trackFile.loadFileAsString().contains ("\"lengthTicks\": 512"); }))
        << "edits reach the folder soon after they are made, before the editor closes";
    // Kept as text because the trees are handles: a tree held across the reopening could not show
    // what the clips were before.
    const auto before = clipsOf (track);
    const auto mediaIds = product->getScore()->getMetaData().getChildWithName (sid::MEDIA_REGISTRY);
    ASSERT_EQ (mediaIds.getNumChildren(), 3);
    // Each medium's peaks have to be finished before the editor closes, as a peaks file for every
    // one of them is looked for afterwards.
    for (const auto& item : mediaIds)
        ASSERT_TRUE (ov::test::runUntil ([&] { return product->getMediaPeakCache().getBuffer (item[sid::mediaId]) != nullptr; }));
    lane.reset();
    product->closeKeyEditor();

    // The list mixes files and folders, and exists() accepts either.
    for (const auto* path : { "manifest.json", "media-pool.json", "tracks", "peaks", "audio", "cache" })
        EXPECT_TRUE (sidecarRoot.getChildFile (path).exists()) << path;
    // Read without waiting: the moved clip has to be on disk by the time the editor has closed.
    EXPECT_TRUE (trackFile.loadFileAsString().contains ("\"startTicks\": 1224"));
    for (const auto& item : mediaIds)
    {
        EXPECT_TRUE (sidecarRoot.getChildFile ("peaks").getChildFile (item[sid::mediaId].toString() + ".peaks").existsAsFile());
        EXPECT_TRUE (sidecarRoot.getChildFile ("media-pool.json").loadFileAsString().contains (item[sid::mediaId].toString()));
    }

    // Reopening reads the score again from the host, which knows the track only by id and name.
    openEditor();
    const auto reopened = audioTrackWithId (trackId);
    ASSERT_TRUE (reopened.isValid());
    // Value trees compare by identity, not by content, so this proves that the clips below were
    // not simply left over in the old tree.
    EXPECT_NE (reopened, track) << "the read rebuilt the tracks; the clips come from the folder";
    EXPECT_EQ (reopened[sid::name].toString(), "Strings");
    // Ids, ticks, sample ranges and child order all have to match what was there before closing.
    EXPECT_EQ (clipsOf (reopened), before);
    showLane (reopened);
    EXPECT_EQ (lane->getClipElems().size(), 3u);
    EXPECT_EQ (product->getAudioEngine().getGraph().clips.size(), 3u) << "the engine plays what was reopened";
}
} // namespace
