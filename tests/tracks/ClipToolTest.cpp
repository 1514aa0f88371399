// The piano-roll tool on a real audio lane of the tracks area: moving, trimming and splitting
// clips, the Scissors' split line, the clip rubber band and the cursors on the way.
#include "AudioFixtures.h"
#include "RollToolFixture.h"

#include "products/lmv/audio/lanes/AudioLane.h"
#include "products/lmv/editor/roll/ToolCursors.h"
#include "products/lmv/model/ScoreMetaData.h"

#include <cmath>

namespace
{
using ov::test::left;

/** An audio row holding one clip of a 2-second sine at ticks 1024 to 2048, above a staff row. */
class ClipTool : public ::testing::Test, public ov::test::RollToolFixture
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
        track = addAudio ("Voice");
        const auto wav = folder.getChildFile ("sine.wav");
        ov::test::writeAudioFile (wav, 1, 96000, 48000.0, [] (int, juce::int64 f) { return 0.5f * std::sin ((float) f * 0.01f); });
        const auto id = lmv::ScoreMetaData (score().getMetaData()).getMediaRegistry().addOrFindMedia (wav);
        clip = lmv::Track (track).addClip (id, 1024, 1024, 0, 96000, 1.0f);
        open (1, 900, 400, lmv::makeKeyEditorTrackViews());
    }

    void TearDown() override { folder.deleteRecursively(); }

    lmv::AudioLane& audioLane() { return *dynamic_cast<lmv::AudioLane*> (area->getLanesArea().getLaneRefs()[0]->getAudioLane()); }

    /** The window point over a global tick, halfway down the audio row. */
    juce::Point<float> onAudio (float tick)
    {
        auto& lane = audioLane();
        return window->getLocalPoint (&lane, juce::Point<float> (lane.tickToX ((int) std::lround (tick)), (float) lane.getHeight() / 2.0f));
    }

    int start() const { return clip[lmv::sid::startTicks]; }
    int length() const { return clip[lmv::sid::lengthTicks]; }

    juce::File folder = ov::test::makeUniqueTempFolder ("tracks-clips");
    juce::ValueTree track, clip;
};

TEST_F (ClipTool, DraggingTheBodyMovesTheClipOnRelease)
{
    juce::MouseCursor during;
    drag (onAudio (1536), { { 20, 0 } }, left, [&] { during = audioLane().getMouseCursor(); });
    EXPECT_EQ (start(), 1024 + 128);
    EXPECT_TRUE ((bool) clip[lmv::sid::selected]);
    EXPECT_EQ (during, lmv::makeToolCursor (lmv::pointingHandCursor));
}

TEST_F (ClipTool, TrimmingTheEndEdgeAndCancellingBySwitchingTools)
{
    juce::MouseCursor during;
    const auto endEdge = onAudio (2048) - juce::Point<float> (3, 0);
    drag (endEdge, { { -20, 0 } }, left, [&] { during = audioLane().getMouseCursor(); });
    EXPECT_EQ (length(), 1024 - 128);
    EXPECT_EQ (during, lmv::makeToolCursor (lmv::endEdgeCursor));

    // A trim cut short by a change of tool puts the clip back as it was.
    const auto newEnd = onAudio (1024 + 896) - juce::Point<float> (3, 0);
    mouse (newEnd, {});
    mouse (newEnd, left);
    mouse (newEnd + juce::Point<float> (-40, 0), left);
    EXPECT_EQ (length(), 1024 - 128 - 256);
    useTool ("Scissors");
    EXPECT_EQ (length(), 1024 - 128);
    mouse (newEnd, {});
}

TEST_F (ClipTool, ScissorsShowTheSplitLineAndCutAtTheSnappedTick)
{
    useTool ("Scissors");
    mouse (onAudio (1024 + 500), {});
    ASSERT_TRUE (audioLane().getSplitLineX().has_value());
    EXPECT_FLOAT_EQ (*audioLane().getSplitLineX(), audioLane().tickToX (1024 + 448));
    EXPECT_EQ (audioLane().getMouseCursor(), lmv::makeToolCursor (lmv::scissorsCursor));

    // Too near the clip's start to leave 16 ticks: no line, no cut.
    mouse (onAudio (1024 + 8), {});
    EXPECT_FALSE (audioLane().getSplitLineX().has_value());

    click (onAudio (1024 + 500));
    EXPECT_EQ (length(), 448);
    EXPECT_EQ (track.getNumChildren(), 2);
    EXPECT_EQ ((int) track.getChild (1)[lmv::sid::startTicks], 1024 + 448);

    // Leaving the audio lane hides its line.
    mouse (onAudio (1024 + 700), {});
    ASSERT_TRUE (audioLane().getSplitLineX().has_value());
    mouse (at (300, 60, 1), {});
    EXPECT_FALSE (audioLane().getSplitLineX().has_value());
}

TEST_F (ClipTool, RubberBandOnAnAudioLaneSelectsClipsAndDropsTheNoteSelection)
{
    const auto staffNote = note (1, 0, 60, 256, 1);
    lumivar.selection.setNoteSelected (staffNote, true);
    drag (onAudio (256), { { 300, 5 } });
    EXPECT_TRUE ((bool) clip[lmv::sid::selected]);
    EXPECT_FALSE (staffNote.isSelected());
    EXPECT_FALSE (tool->isRubberBandVisible());
}
} // namespace
