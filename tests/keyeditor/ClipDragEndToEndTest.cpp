// Audio clips handled with the mouse in the real key editor window: the product fetched its score
// from the stand-in over the host link, the clip is pressed where the user sees it, and the editor's
// own piano-roll tool and clip gestures move it, trim it and carry it to another audio track. The
// sidecar folder beside the score keeps the result.
#include "AudioFixtures.h"
#include "AudioProductFixture.h"
#include "../widgets/WidgetTestHelpers.h"

#include "products/lmv/audio/lanes/AudioLane.h"
#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/editor/shell/KeyEditor.h"
#include "products/lmv/editor/shell/KeyEditorWin.h"
#include "products/lmv/editor/tracks/TrackLane.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using lmv::sid::lengthTicks;
using lmv::sid::startTicks;

class ClipDragEndToEnd : public ov::test::AudioProductFixture
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the key editor needs a display";
        ASSERT_NE (product, nullptr);
        ASSERT_NO_FATAL_FAILURE (openEditor());
        window = product->getKeyEditorWin();
        window->setBounds (40, 40, 1200, 980);
        editor = window->getHub().getKeyEditor();
        ASSERT_NE (editor, nullptr);
    }

    /** The audio lane the window's tracks area shows for the track, or null. */
    lmv::AudioLane* laneOf (const juce::ValueTree& track)
    {
        lmv::AudioLane* found = nullptr;
        editor->getTracksArea().forEachTrackLane ([&] (lmv::TrackLane& row) {
            if (auto* lane = dynamic_cast<lmv::AudioLane*> (row.getAudioLane()); lane != nullptr && lane->getTrack() == track)
                found = lane;
        });
        return found;
    }

    /** The window point over a lane point, checked to be on the lane: the press must reach the
        component the user sees there. */
    juce::Point<float> inWindow (lmv::AudioLane& lane, juce::Point<float> lanePoint)
    {
        const auto p = window->getLocalPoint (&lane, lanePoint);
        EXPECT_EQ (window->getComponentAt (p.roundToInt()), &lane) << "something covers the lane at " << p.toString();
        return p;
    }

    /** The window point on the clip's element: in its middle, or a few pixels inside its end edge. */
    juce::Point<float> onClip (lmv::AudioLane& lane, const juce::ValueTree& clip, bool endEdge = false)
    {
        auto* elem = lane.findClipElem (clip);
        EXPECT_NE (elem, nullptr);
        const auto b = elem != nullptr ? elem->getBounds() : juce::Rectangle<float>();
        return inWindow (lane, { endEdge ? b.getRight() - 3.0f : b.getCentreX(), b.getCentreY() });
    }

    /** The pixels that span the ticks after the tick on a lane. */
    static float pixelsFor (lmv::AudioLane& lane, int tick, int ticks) { return lane.tickToX (tick + ticks) - lane.tickToX (tick); }

    /** The grid line at or before a tick, for a grid that starts at tick 0. */
    static int gridLineAtOrBefore (int tick, int step) { return (tick / step) * step; }

    /** Hovers, presses, moves there in two steps and releases, through the window's peer. */
    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        ov::test::sendMouse (*window, from, false);
        ov::test::sendMouse (*window, from, true);
        ov::test::sendMouse (*window, (from + to) / 2.0f, true);
        ov::test::sendMouse (*window, to, true);
        ov::test::sendMouse (*window, to, false);
    }

    lmv::KeyEditorWin* window = nullptr;
    lmv::KeyEditor* editor = nullptr;
};

TEST_F (ClipDragEndToEnd, MovesTrimsAndCarriesAClipToAnotherTrack)
{
    const auto strings = product->addAudioTrack ("Strings");
    const auto voice = product->addAudioTrack ("Voice");
    ov::test::pumpFor (100);
    auto* stringsLane = laneOf (strings);
    auto* voiceLane = laneOf (voice);
    ASSERT_TRUE (stringsLane != nullptr && voiceLane != nullptr) << "the editor shows a lane for each audio track";

    const auto wav = folder.getChildFile ("take.wav");
    ASSERT_TRUE (ov::test::writeAudioFile (wav, 1, 96000, 48000.0, ov::test::ramp (96000)));
    stringsLane->filesDropped ({ wav.getFullPathName() }, stringsLane->getWidth() / 4, stringsLane->getHeight() / 2);
    ASSERT_EQ (strings.getNumChildren(), 1);
    const auto clip = strings.getChild (0);
    const int start = clip[startTicks], length = clip[lengthTicks];
    ASSERT_EQ (length, 768) << "2 s at 90 BPM";
    ov::test::pumpFor (100);
    ov::test::writeSnapshot (window->createComponentSnapshot (window->getLocalBounds()), "key-editor-audio-clip.png");

    // The lanes share the editor's snap grid, which its tool snaps to.
    lmv::SnapSettings snap (stringsLane->getContext().snapSettings);
    snap.setEnabled (true);
    const int step = snap.stepTicks();
    ASSERT_GT (pixelsFor (*stringsLane, start, step), 4.0f) << "the zoom leaves room to aim between grid lines";

    // Half a step past a grid line, so a pixel's rounding cannot cross one.
    const int moveBy = 2 * step + step / 2;
    const auto grab = onClip (*stringsLane, clip);
    drag (grab, grab + juce::Point<float> (pixelsFor (*stringsLane, start, moveBy), 0.0f));
    const int moved = gridLineAtOrBefore (start + moveBy, step);
    EXPECT_EQ ((int) clip[startTicks], moved);
    EXPECT_TRUE ((bool) clip[lmv::sid::selected]);
    EXPECT_EQ ((int) clip[lengthTicks], length);

    const int trimBy = 3 * step + step / 2;
    const auto edge = onClip (*stringsLane, clip, true);
    drag (edge, edge - juce::Point<float> (pixelsFor (*stringsLane, moved, trimBy), 0.0f));
    const int trimmed = gridLineAtOrBefore (moved + length - trimBy, step) - moved;
    EXPECT_EQ ((int) clip[startTicks], moved);
    EXPECT_EQ ((int) clip[lengthTicks], trimmed);

    // Straight down onto the other audio track's lane, keeping its time.
    const auto body = onClip (*stringsLane, clip);
    drag (body, inWindow (*voiceLane, { stringsLane->getLocalPoint (window, body).x, voiceLane->getHeight() / 2.0f }));
    EXPECT_EQ (clip.getParent(), voice);
    EXPECT_EQ (strings.getNumChildren(), 0);
    EXPECT_EQ ((int) clip[startTicks], moved);
    ASSERT_TRUE (laneOf (voice) != nullptr && laneOf (strings) != nullptr);
    EXPECT_NE (laneOf (voice)->findClipElem (clip), nullptr) << "the lane it was carried to shows it";
    EXPECT_EQ (laneOf (strings)->findClipElem (clip), nullptr);

    const auto voiceFile = sidecarTrackFile (voice[lmv::sid::id].toString());
    const auto stringsFile = sidecarTrackFile (strings[lmv::sid::id].toString());
    const auto mediaId = clip[lmv::sid::mediaId].toString();
    EXPECT_TRUE (ov::test::runUntil ([&] {
        const auto saved = voiceFile.loadFileAsString();
        return saved.contains ("\"startTicks\": " + juce::String (moved)) && saved.contains ("\"lengthTicks\": " + juce::String (trimmed));
    })) << voiceFile.loadFileAsString();
    EXPECT_FALSE (stringsFile.loadFileAsString().contains (mediaId)) << stringsFile.loadFileAsString();
}
} // namespace
