// The key editor's piano-roll tool running the clip gestures on audio lanes of a real tracks area.
#include "RecordingLumivar.h"
#include "TestSupport.h"

#include "products/lmv/audio/lanes/AudioClipGestures.h"
#include "products/lmv/audio/media/MediaPeakCache.h"
#include "products/lmv/editor/lanes/Lane.h"
#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/editor/roll/RollGridTool.h"
#include "products/lmv/editor/tracks/KeyEditorTrackViews.h"
#include "products/lmv/editor/tracks/MultiLaneSvc.h"
#include "products/lmv/editor/tracks/TracksArea.h"
#include "products/lmv/model/Bar.h"
#include "products/lmv/model/KeyEditorContext.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using namespace lmv;

// Gives the lanes a peak cache that belongs to the test object and lives as long as it does.
struct AudioLumivar final : ov::test::RecordingLumivar
{
    using RecordingLumivar::RecordingLumivar;
    MediaPeakCache& getMediaPeakCache() override { return peaks; }
    MediaPeakCache peaks;
};

/** One audio track holding an unselected clip at tick 1024, 1024 ticks long over 96000
    samples, in the tracks area with the tool and the clip gestures; one pixel is 6.4 ticks. */
class ClipTool : public ::testing::Test
{
protected:
    // The order matters: the area must exist before the services that work on its lanes, the tool
    // gets its gestures and is handed to the lanes area before rebuild(), and the audio lane can
    // be looked up only after that.
    ClipTool()
    {
        for (int id = 1; id <= 8; ++id)
        {
            Bar (score().getOrCreateBar (id)).setMeter (4, 4);
            score().setBarLength (id, 1024);
        }
        track = score().addAudioTrack ("Voice");
        // 96000 samples over 1024 ticks are 93.75 samples per tick, the factor behind the sample
        // numbers in the tests.
        clip = Track (track).addClip ("m", 1024, 1024, 0, 96000, 1.0f);
        // With snapping on, a drag would land on the grid instead of at the exact pixel distance.
        SnapSettings (context.laneContext.snapSettings).setEnabled (false);
        area = std::make_unique<TracksArea> (lumivar, context.laneContext, styles, makeKeyEditorTrackViews());
        area->setBounds (0, 0, 900, 200);
        lanes = std::make_unique<MultiLaneSvc> (&area->getLanesArea(), &lumivar);
        tool = std::make_unique<roll::RollGridTool> (*lanes, timeline, context.keyEditorState, lumivar);
        gestures = std::make_unique<AudioClipGestures> (*lanes, lumivar);
        tool->setClipGestures (gestures.get());
        area->getLanesArea().setRollGridTool (tool.get());
        area->rebuild();
        int scrollOut = 0;
        area->updateLayout (0, 0, 200, bar, scrollOut);
        // The lane stays nullptr if no row has an audio lane, so each test asserts on it before
        // sending events. The area owns it.
        area->forEachTrackLane ([this] (TrackLane& row) {
            if (auto* found = dynamic_cast<AudioLane*> (row.getAudioLane()))
                lane = found;
        });
    }

    // Members are destroyed in reverse order, which would take the gestures away before the tool
    // that was given a pointer to them. Resetting the tool first avoids that; after the area is
    // reset, lane dangles.
    ~ClipTool() override
    {
        tool.reset();
        area.reset();
    }

    Score& score() { return lumivar.score; }

    // The press position stays at pressX through the whole gesture, so the distance dragged is x -
    // pressX. The y of 30 is the same for all events.
    juce::MouseEvent event (float x, float pressX, bool dragged) const
    {
        return { juce::Desktop::getInstance().getMainMouseSource(), { x, 30.0f }, juce::ModifierKeys::leftButtonModifier,
                 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, lane, lane, juce::Time::getCurrentTime(), { pressX, 30.0f },
                 juce::Time::getCurrentTime(), 1, dragged };
    }

    /** Presses at x and drags by the given pixels, without releasing. */
    void pressAndDrag (float x, float dx)
    {
        lane->mouseDown (event (x, x, false));
        lane->mouseDrag (event (x + dx, x, true));
    }

    // pressX must be the x the gesture was started with.
    void release (float x, float pressX) { lane->mouseUp (event (x, pressX, true)); }

    // The tool is switched through the editor state's property, and the tests expect the effect as
    // soon as this returns.
    void useTool (const juce::String& name) { context.keyEditorState.setProperty (sid::activeTool, name, nullptr); }

    int prop (const juce::Identifier& id) const { return clip[id]; }

    // Declared first because the next member's initialiser uses its path; it is therefore also
    // destroyed last.
    ov::test::ScopedTempHome home;
    AudioLumivar lumivar { home.path().getChildFile ("prefs.xml") };
    TrackStyleSvc styles;
    KeyEditorContext context { lumivar.score, &styles };
    Lane timeline { context.laneContext };
    juce::ScrollBar bar { true };
    juce::ValueTree track, clip;
    std::unique_ptr<TracksArea> area;
    std::unique_ptr<MultiLaneSvc> lanes;
    std::unique_ptr<roll::RollGridTool> tool;
    std::unique_ptr<AudioClipGestures> gestures;
    AudioLane* lane = nullptr;
};

TEST_F (ClipTool, DraggingABodyMovesAndAnEdgeTrims)
{
    ASSERT_NE (lane, nullptr);
    // Tick 1500 lies well inside the clip, which spans 1024 to 2048.
    const auto body = lane->tickToX (1500);
    pressAndDrag (body, 50.0f);
    EXPECT_TRUE ((bool) clip[sid::selected]) << "the pressed clip becomes the selection";
    EXPECT_EQ (lane->getPreviews().size(), 1u);
    EXPECT_EQ (prop (sid::startTicks), 1024) << "the move waits for the release";
    release (body + 50.0f, body);
    // 50 px at 6.4 ticks each are 320 ticks.
    EXPECT_EQ (prop (sid::startTicks), 1024 + 320);
    EXPECT_TRUE (lane->getPreviews().empty());

    // The moved clip ends at 2048 + 320, and its end is exclusive, so 2047 + 320 is the last tick
    // that still hits it.
    ASSERT_EQ (lane->hitAt (lane->tickToX (2047 + 320), 30.0f).zone, 6);
    pressAndDrag (lane->tickToX (2047 + 320), -40.0f);
    release (lane->tickToX (2047 + 320) - 40.0f, lane->tickToX (2047 + 320));
    EXPECT_EQ (prop (sid::lengthTicks), 1024 - 256);
    // 40 px are 256 ticks, or 24000 samples, which leaves 72000: an end trim shortens the source
    // stretch along with the clip.
    EXPECT_EQ ((juce::int64) clip[sid::sourceLengthSamples], 96000 - 256 * 93.75);
}

TEST_F (ClipTool, AToolChangeCancelsTheRunningGesture)
{
    ASSERT_NE (lane, nullptr);
    const auto body = lane->tickToX (1500);
    pressAndDrag (body, 50.0f);
    ASSERT_EQ (lane->getPreviews().size(), 1u);
    useTool ("Scissors");
    EXPECT_TRUE (lane->getPreviews().empty()) << "ghosts go";
    EXPECT_FALSE (lane->findClipElem (clip)->isDimmed());
    // The button is still down when the tool changes, so a release arrives for a gesture that has
    // already been cancelled and must not carry out the move.
    release (body + 50.0f, body);
    EXPECT_EQ (prop (sid::startTicks), 1024) << "nothing moves";

    useTool ("Pointer");
    const auto start = lane->tickToX (1024);
    // Unlike a move, a start trim writes to the clip during the drag: 40 px are 256 ticks.
    // Cancelling therefore has to put back the start, length and source offset, not just drop a
    // ghost.
    pressAndDrag (start, 40.0f);
    EXPECT_EQ (prop (sid::startTicks), 1024 + 256) << "a trim changes the model as it goes";
    useTool ("Phantom");
    EXPECT_EQ (prop (sid::startTicks), 1024);
    EXPECT_EQ (prop (sid::lengthTicks), 1024);
    EXPECT_EQ ((juce::int64) clip[sid::sourceOffsetSamples], 0);
    release (start + 40.0f, start);
}

TEST_F (ClipTool, ScissorsSplitWhereBothPartsKeepSixteenTicks)
{
    ASSERT_NE (lane, nullptr);
    useTool ("Scissors");
    // Scissors act on the press, with no drag or release. A cut here would leave a first part of
    // 10 ticks, below the minimum of 16.
    lane->mouseDown (event (lane->tickToX (1024 + 10), lane->tickToX (1024 + 10), false));
    EXPECT_EQ (track.getNumChildren(), 1) << "too close to the start";
    lane->mouseDown (event (lane->tickToX (1536), lane->tickToX (1536), false));
    ASSERT_EQ (track.getNumChildren(), 2);
    // The original tree stays as the first half and a new child holds the second. The cut is 512
    // ticks in, so the second half starts 512 * 93.75 = 48000 samples into the source.
    EXPECT_EQ (prop (sid::lengthTicks), 512);
    EXPECT_EQ ((int) track.getChild (1)[sid::startTicks], 1536);
    EXPECT_EQ ((juce::int64) track.getChild (1)[sid::sourceOffsetSamples], 48000);
}
} // namespace
