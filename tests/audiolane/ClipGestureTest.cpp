/*
 * Runs the three clip gestures, move, trim and split, on bare tracks and lanes without a window or
 * mouse events. Move and trim share a protocol: begin reads the selection, update takes the whole
 * distance since the press, and commit or cancel ends the gesture. They differ in when the model
 * changes: a move shows previews and writes on commit, while a trim writes on each update and
 * cancel puts the old values back. Splitting is a single call. Expected sample values follow from
 * a clip's ratio of source samples to ticks.
 */
#include "ScoreFixture.h"

#include "products/lmv/audio/lanes/AudioClipGroupDrag.h"
#include "products/lmv/audio/lanes/AudioClipGroupTrim.h"
#include "products/lmv/audio/lanes/AudioClipSplit.h"
#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/model/ScoreMetaData.h"
#include "products/lmv/model/SelectionSvc.h"

#include <gtest/gtest.h>

namespace
{
using namespace lmv;
using Edge = AudioClipGroupTrim::Edge;

/** Four audio tracks with their lanes, snapping off unless a test sets a step. */
struct Gestures
{
    // The lanes get no peak cache, since the gestures need only their elements and previews.
    Gestures()
    {
        for (int i = 0; i < 4; ++i)
        {
            tracks.push_back (score.score.addAudioTrack ("Audio " + juce::String (i)));
            lanes.push_back (std::make_unique<AudioLane> (tracks.back(), score.context.laneContext, nullptr, nullptr));
            lanes.back()->setSize (2000, 40);
        }
        snap.setEnabled (false);
    }

    // The list is built anew on each call. A lane that a test has destroyed stays in it as null,
    // so the others keep their indices.
    std::vector<AudioLane*> laneList() const
    {
        std::vector<AudioLane*> list;
        for (const auto& lane : lanes)
            list.push_back (lane.get());
        return list;
    }

    // The clip is selected at once and so takes part in the next gesture. Tests that need a
    // bystander add it through Track directly.
    juce::ValueTree clip (int lane, int start, int length = 100, juce::int64 offset = 0, juce::int64 source = 0,
                          const juce::String& mediaId = "m")
    {
        auto tree = Track (tracks[(size_t) lane]).addClip (mediaId, start, length, offset, source, 1.0f);
        tree.setProperty (sid::selected, true, nullptr);
        return tree;
    }

    /** A medium of the given length in the score's registry, under the id "m". */
    void medium (juce::int64 samples)
    {
        // Only the id and the length in samples are set, and no file stands behind the medium.
        // Clips made here use the id "m" by default, so they refer to this item.
        juce::ValueTree item (sid::MEDIA_ITEM);
        item.setProperty (sid::mediaId, "m", nullptr).setProperty (sid::lengthInSamples, samples, nullptr);
        registry().getTree().appendChild (item, nullptr);
    }

    MediaRegistry registry() { return ScoreMetaData (score.score.getMetaData()).getMediaRegistry(); }

    ov::test::ScoreFixture score;
    SelectionSvc selection { score.score };
    SnapSettings snap { score.snap() };
    std::vector<juce::ValueTree> tracks;
    std::vector<std::unique_ptr<AudioLane>> lanes;
    // The callback captures this object and reads the lanes when it is called, so it works
    // although the constructor fills them later. Being declared after the lanes, the drag is also
    // destroyed before them.
    AudioClipGroupDrag drag { [this] { return laneList(); } };
    AudioClipGroupTrim trim;
};

int startOf (const juce::ValueTree& clip) { return clip[sid::startTicks]; }

// One limit applies to the whole group, which keeps the distances between its clips; snapping is
// the exception, as it works on each clip.
TEST (ClipMove, DeltaAndLaneOffsetAreClampedForTheWholeGroup)
{
    // Each clip is given as lane and start. The lane offset is measured from the lane pressed to
    // the lane under the mouse.
    struct Case { const char* name; std::vector<std::pair<int, int>> clips; int pressLane, delta, mouseLane, snapStep;
                  int laneOffset; std::vector<int> starts; };
    // In the first case the earliest clip stands at 512, so -1000 is cut to -512 for all three. In
    // the third, the mouse is two lanes down, but the clip on lane 3 cannot follow, so the offset
    // is 0. In the last, 100 + 300 = 400 snaps down to 256 and 700 + 300 = 1000 to 768, so the gap
    // shrinks from 600 to 512.
    const Case cases[] = {
        { "no clip before tick 0", { { 1, 512 }, { 1, 1024 }, { 1, 2048 } }, 1, -1000, 1, 0, 0, { 0, 512, 1536 } },
        { "one lane up", { { 1, 0 }, { 3, 0 } }, 1, 0, 0, 0, -1, { 0, 0 } },
        { "lane 3 has no lane below", { { 1, 0 }, { 3, 0 } }, 1, 0, 3, 0, 0, { 0, 0 } },
        { "each clip snaps by itself", { { 0, 100 }, { 0, 700 } }, 0, 300, 0, 256, 0, { 256, 768 } },
    };
    for (const auto& c : cases)
    {
        Gestures f;
        if (c.snapStep > 0)
        {
            f.snap.setEnabled (true);
            f.score.snap().setProperty (sid::quantizeValue, "Quarter", nullptr);
            // Makes sure that the quarter step really is the 256 ticks the expected starts are
            // worked out with.
            ASSERT_EQ (f.snap.stepTicks(), c.snapStep);
        }
        std::vector<juce::ValueTree> clips;
        for (const auto& [lane, start] : c.clips)
            clips.push_back (f.clip (lane, start));
        f.drag.begin (f.selection, f.tracks[(size_t) c.pressLane]);
        f.drag.update (c.delta, f.snap, f.lanes[(size_t) c.mouseLane].get());
        EXPECT_EQ (f.drag.getLaneOffset(), c.laneOffset) << c.name;
        for (size_t i = 0; i < clips.size(); ++i)
        {
            // The items stand in the order the clips were made, so one index serves for both.
            const auto& item = f.drag.getItems()[i];
            EXPECT_EQ (item.newStart, c.starts[i]) << c.name << " clip " << i;
            EXPECT_EQ (startOf (clips[i]), c.clips[i].second) << c.name << ": the model waits for the release";
            auto* ghostLane = f.lanes[(size_t) item.newLane].get();
            EXPECT_EQ (item.previewLane.getComponent(), ghostLane);
            // The original is dimmed on the lane it came from, even when its preview is on
            // another.
            EXPECT_TRUE (f.lanes[(size_t) item.origLane]->findClipElem (clips[i])->isDimmed());
        }
        f.drag.commit();
        for (size_t i = 0; i < clips.size(); ++i)
            EXPECT_EQ (startOf (clips[i]), c.starts[i]) << c.name << " clip " << i;
        // Every lane is checked, since a preview may have been shown on a lane other than the
        // clip's own.
        for (const auto& lane : f.lanes)
            EXPECT_TRUE (lane->getPreviews().empty()) << c.name;
    }
}

// Moved clips are appended in their own order after those already on the target track, whatever
// their start ticks.
TEST (ClipMove, ReleaseMovesClipsToTheEndOfTheTargetTrack)
{
    Gestures f;
    // Not selected, so the gesture must leave it alone; it holds the first place on the target
    // track.
    const auto resident = Track (f.tracks[2]).addClip ("m", 0, 100, 0, 0, 1.0f);
    const auto a = f.clip (1, 100);
    const auto b = f.clip (1, 300);
    const auto stays = Track (f.tracks[1]).addClip ("m", 500, 100, 0, 0, 1.0f);
    f.drag.begin (f.selection, f.tracks[1]);
    f.drag.update (50, f.snap, f.lanes[2].get());
    EXPECT_EQ (f.lanes[2]->getPreviews().size(), 2u);
    f.drag.commit();

    EXPECT_EQ (f.tracks[2].getChild (0), resident);
    // Trees compare by identity, so the very same clips have moved and no copies were made.
    EXPECT_EQ (f.tracks[2].getChild (1), a);
    EXPECT_EQ (f.tracks[2].getChild (2), b);
    EXPECT_EQ (startOf (a), 150);
    EXPECT_EQ (startOf (b), 350);
    EXPECT_EQ (f.tracks[1].getNumChildren(), 1);
    EXPECT_EQ (f.lanes[2]->getClipElems().size(), 3u);
    EXPECT_EQ (f.lanes[1]->findClipElem (stays)->isDimmed(), false);
}

// First a plain cancel, then a commit after a clip and the target lane have gone in mid-gesture.
// The same drag object is used twice, so a cancel has to leave it ready for another begin.
TEST (ClipMove, CancelAndVanishedPartsLeaveTheModelAlone)
{
    Gestures f;
    const auto kept = f.clip (0, 100);
    const auto deleted = f.clip (0, 300);
    f.drag.begin (f.selection, f.tracks[0]);
    f.drag.update (200, f.snap, f.lanes[0].get());
    f.drag.cancel();
    EXPECT_EQ (startOf (kept), 100);
    EXPECT_TRUE (f.lanes[0]->getPreviews().empty());
    EXPECT_FALSE (f.lanes[0]->findClipElem (kept)->isDimmed());

    f.drag.begin (f.selection, f.tracks[0]);
    f.drag.update (200, f.snap, f.lanes[1].get());
    Track (f.tracks[0]).removeClip (deleted);
    // Destroys the lane that shows the previews while the drag is still running; the commit has to
    // cope without it.
    f.lanes[1].reset();
    f.drag.commit();
    EXPECT_EQ (kept.getParent(), f.tracks[0]) << "a move to a vanished lane is dropped";
    EXPECT_EQ (startOf (kept), 100);
    EXPECT_FALSE (deleted.getParent().isValid()) << "a clip deleted meanwhile stays deleted";
}

// The stretch is constant: 96000 samples over 1000 ticks are 96 samples a tick, and each change of
// length changes the source by that ratio. Moving the start edge shifts the source offset as well.
TEST (ClipTrim, EdgesStayInsideTheClipAndTheMedium)
{
    struct Case
    {
        const char* name;
        Edge edge;
        int start, length, delta;
        juce::int64 offset, source, medium;
        int newStart, newLength;
        juce::int64 newOffset, newSource;
    };
    // Inwards, 16 ticks remain, with 16 * 96 = 1536 samples. Outwards, 192000 / 96 = 2000 ticks
    // use up the medium. In the fourth case -500 is cut to -100 at tick 0, so the offset falls by
    // 9600 to 38400 and the source grows to 105600. In the last, a source of 0 stands for the rest
    // of the medium, 106000 - 10000 = 96000 samples, half of which remain.
    const Case cases[] = {
        { "end inwards stops at 16 ticks", Edge::End, 0, 1000, -2000, 0, 96000, 192000, 0, 16, 0, 1536 },
        { "end outwards stops at the medium's end", Edge::End, 0, 1000, 5000, 0, 96000, 192000, 0, 2000, 0, 192000 },
        { "start outwards without earlier material", Edge::Start, 100, 1000, -50, 0, 96000, 192000, 100, 1000, 0, 96000 },
        { "start outwards stops at tick 0", Edge::Start, 100, 1000, -500, 48000, 96000, 192000, 0, 1100, 38400, 105600 },
        { "start inwards", Edge::Start, 100, 1000, 200, 0, 96000, 192000, 300, 800, 19200, 76800 },
        { "length from the medium", Edge::End, 0, 1000, -500, 10000, 0, 106000, 0, 500, 10000, 48000 },
    };
    for (const auto& c : cases)
    {
        Gestures f;
        // The medium has to be registered before begin, which gets the registry to look up how
        // much material there is.
        f.medium (c.medium);
        auto clip = f.clip (0, c.start, c.length, c.offset, c.source);
        f.trim.begin (f.selection, c.edge, f.registry());
        ASSERT_TRUE (f.trim.isRunning()) << c.name;
        // If updates added up instead, the second one would end at one and a half times the
        // distance.
        f.trim.update (c.delta / 2, f.snap); // every update starts from the values at the press
        f.trim.update (c.delta, f.snap);
        f.trim.commit();
        EXPECT_EQ ((int) clip[sid::startTicks], c.newStart) << c.name;
        EXPECT_EQ ((int) clip[sid::lengthTicks], c.newLength) << c.name;
        EXPECT_EQ ((juce::int64) clip[sid::sourceOffsetSamples], c.newOffset) << c.name;
        EXPECT_EQ ((juce::int64) clip[sid::sourceLengthSamples], c.newSource) << c.name;
    }
}

// The short clip can lose 20 - 16 = 4 ticks, and that becomes the limit for the long one too.
TEST (ClipTrim, TheShortestClipLimitsTheGroupAndCancelRestores)
{
    Gestures f;
    f.medium (1000000);
    auto shortClip = f.clip (0, 0, 20, 0, 20 * 96);
    // With no source length of its own, this clip's material is counted from sample 500 to the end
    // of the medium.
    auto longClip = f.clip (1, 0, 1000, 500, 0);
    f.trim.begin (f.selection, Edge::End, f.registry());
    f.trim.update (-500, f.snap);
    // The model is read before any commit, as a trim changes the clips while it runs.
    EXPECT_EQ ((int) shortClip[sid::lengthTicks], 16);
    EXPECT_EQ ((int) longClip[sid::lengthTicks], 996) << "the group moves by the 4 ticks the short clip allows";

    f.trim.cancel();
    EXPECT_EQ ((int) longClip[sid::lengthTicks], 1000);
    EXPECT_EQ ((juce::int64) longClip[sid::sourceOffsetSamples], 500);
    EXPECT_EQ ((juce::int64) longClip[sid::sourceLengthSamples], 0) << "an absent source length comes back as 0";

    // Each clip is now unfit for its own reason: the long one has no ticks to work out a ratio
    // from, the short one neither a source length nor a known medium. With no clip left, the
    // gesture does not start.
    longClip.setProperty (sid::lengthTicks, 0, nullptr);
    shortClip.setProperty (sid::mediaId, "unknown", nullptr);
    shortClip.setProperty (sid::sourceLengthSamples, 0, nullptr);
    f.trim.begin (f.selection, Edge::End, f.registry());
    EXPECT_FALSE (f.trim.isRunning()) << "no length, or no source material, takes no part";
}

// The original is shortened in place to become the left part, and a copy becomes the right. Both
// go on playing the same samples per tick as before.
TEST (ClipSplit, BothPartsKeepSixteenTicksAndTheirStretch)
{
    struct Case
    {
        const char* name;
        int at;
        juce::int64 offset, source, medium;
        bool splits;
        juce::int64 leftSource, rightOffset, rightSource;
    };
    // The clip runs from tick 1000 to 3000, so 192000 samples make 96 a tick. At 1500 the left
    // part gets 500 * 96 = 48000 samples, and the right one starts at that offset with the other
    // 144000. In the fifth case the rest of the medium, 90000 samples, makes 45 a tick: 45000 for
    // each part, the right one from 10000 + 45000 = 55000.
    const Case cases[] = {
        { "in the middle", 1500, 0, 192000, 0, true, 48000, 48000, 144000 },
        { "15 after the start", 1015, 0, 192000, 0, false, 0, 0, 0 },
        { "16 after the start", 1016, 0, 192000, 0, true, 1536, 1536, 190464 },
        { "15 before the end", 2985, 0, 192000, 0, false, 0, 0, 0 },
        { "length from the medium", 2000, 10000, 0, 100000, true, 45000, 55000, 45000 },
        { "no source length", 1500, 0, 0, 0, false, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        Gestures f;
        // Without a medium the registry cannot supply a length, which is what leaves the last case
        // with nothing to split.
        if (c.medium > 0)
            f.medium (c.medium);
        auto clip = f.clip (0, 1000, 2000, c.offset, c.source);
        // A gain other than the 1.0 the clip is made with shows that the right part takes the
        // value over and is not built from defaults.
        clip.setProperty (sid::gain, 0.5, nullptr);
        const auto right = splitAudioClip (f.tracks[0], clip, c.at, f.registry());
        ASSERT_EQ (right.has_value(), c.splits) << c.name;
        if (! right)
        {
            // A refused split must leave the clip at its full length.
            EXPECT_EQ ((int) clip[sid::lengthTicks], 2000) << c.name;
            continue;
        }
        EXPECT_EQ ((int) clip[sid::lengthTicks], c.at - 1000) << c.name;
        EXPECT_EQ ((juce::int64) clip[sid::sourceLengthSamples], c.leftSource) << c.name;
        EXPECT_EQ ((int) (*right)[sid::startTicks], c.at) << c.name;
        // The two lengths add up to the original 2000 ticks, as the right part still ends at 3000.
        EXPECT_EQ ((int) (*right)[sid::lengthTicks], 3000 - c.at) << c.name;
        EXPECT_EQ ((juce::int64) (*right)[sid::sourceOffsetSamples], c.rightOffset) << c.name;
        EXPECT_EQ ((juce::int64) (*right)[sid::sourceLengthSamples], c.rightSource) << c.name;
        EXPECT_TRUE ((bool) (*right)[sid::selected]) << "the copy keeps every property";
        EXPECT_EQ ((double) (*right)[sid::gain], 0.5);
        // The right part follows the original directly as a child of the same track.
        EXPECT_EQ (f.tracks[0].getChild (1), *right);
    }
}
} // namespace
