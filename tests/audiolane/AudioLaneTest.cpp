/*
 * Drives an AudioLane through its public calls and compares what it reports with the track it
 * shows. A test builds a fixture, changes the track, camera, tempo or snap state, and reads back
 * the lane's elements, hit zones, drop results, peak references or repaint areas. The lane follows
 * the track by listening to it, so the checks come straight after a change; only the peaks of a
 * real file are waited for. At the fixture's zoom of one pixel per tick, x positions and ticks are
 * the same numbers, and the expected clip lengths count 256 ticks to a quarter.
 */
#include "AudioLaneFixture.h"

#include "products/lmv/audio/lanes/AudioFileClips.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using ov::test::AudioLaneFixture;
using lmv::sid::lengthTicks;
using lmv::sid::selected;
using lmv::sid::startTicks;

// Gives the start ticks in the order the clips stand on the track, which need not be time order,
// so comparisons also check the order of insertion.
std::vector<int> startsOf (const juce::ValueTree& track)
{
    std::vector<int> starts;
    lmv::Track (track).forEachClip ([&] (lmv::AudioClip clip) { starts.push_back (clip.getTree()[startTicks]); });
    return starts;
}

// The track has no parent, so it belongs to no score; it serves for checking that something meant
// for audio tracks refuses other types.
juce::ValueTree staffTrack() { return lmv::Track::makeStaffTrack (lmv::Staff (juce::ValueTree (lmv::sid::STAFF))).getTree(); }

// Zone 5 is the left edge, 6 the right edge, 4 the body between them and 0 a miss. An edge takes 8
// pixels, but no more than a third of the clip, so a narrow clip keeps a body to grab.
TEST (AudioLaneHit, EdgeZonesShrinkOnNarrowClips)
{
    struct Case { int width; float offset; int zone; };
    // At 12 pixels a third is 4, so the zones change at 4 and 8. At 60 pixels a third would be 20,
    // the edge stays at 8, and the right one begins at 60 - 8 = 52. Each limit belongs to the zone
    // on its right.
    const Case cases[] = {
        { 12, 0.0f, 5 }, { 12, 3.9f, 5 }, { 12, 4.0f, 4 }, { 12, 7.9f, 4 }, { 12, 8.0f, 6 }, { 12, 11.9f, 6 },
        { 60, 7.9f, 5 }, { 60, 8.0f, 4 }, { 60, 51.9f, 4 }, { 60, 52.0f, 6 },
    };
    for (const auto& c : cases)
    {
        // A new fixture per case keeps the previous clip, which also starts at tick 100, from
        // being hit instead.
        AudioLaneFixture f;
        const auto clip = lmv::Track (f.track).addClip ("m", 100, c.width, 0, 0, 1.0f);
        const auto hit = f.lane.hitAt (100.0f + c.offset, 30.0f);
        EXPECT_EQ (hit.zone, c.zone) << c.width << " px at " << c.offset;
        EXPECT_EQ (hit.clip, clip);
        EXPECT_EQ (hit.track, f.track);
    }
    AudioLaneFixture f;
    // Away from clips the hit still names the track, so a caller has to look at the zone or the
    // clip to know that nothing was hit.
    const auto miss = f.lane.hitAt (50.0f, 30.0f);
    EXPECT_EQ (miss.zone, 0);
    EXPECT_FALSE (miss.clip.isValid());
    EXPECT_EQ (miss.track, f.track);
    EXPECT_EQ (miss.noteElem, nullptr);
}

// The lane adds and drops elements within the call that changes the track; no message loop runs
// between the edits and the checks.
TEST (AudioLaneSync, FollowsClipsAddedRemovedAndMovedBetweenTracks)
{
    AudioLaneFixture f;
    auto other = f.score.score.addAudioTrack ("Audio 2");
    // Both lanes share one context and one peak cache, so a clip can pass from one to the other as
    // it would in an editor with two tracks.
    lmv::AudioLane otherLane (other, f.score.context.laneContext, &f.peakCache, nullptr);
    lmv::Track track (f.track);
    const auto a = track.addClip ("a", 0, 100, 0, 0, 1.0f);
    const auto b = track.addClip ("b", 200, 100, 0, 0, 1.0f);
    ASSERT_EQ (f.lane.getClipElems().size(), 2u);
    EXPECT_EQ (f.lane.getElems().size(), 2u);

    // The hover is set before the move to show that the lane lets go of a hovered clip when its
    // element goes.
    f.lane.setHoveredClip (f.lane.findClipElem (a));
    // A value tree has one parent at a time, so appending the clip to the other track has to take
    // it off the first; one lane loses its element and the other gains one.
    lmv::Track (other).appendClip (a);
    EXPECT_EQ (f.lane.getClipElems().size(), 1u);
    EXPECT_EQ (f.lane.findClipElem (b), f.lane.getClipElems()[0].get());
    EXPECT_FALSE (f.lane.getHoveredClip().isValid()) << "the hovered clip left the lane";
    ASSERT_NE (otherLane.findClipElem (a), nullptr);

    // Clip b is not removed here: the change of type alone has to empty the lane.
    f.track.setProperty (lmv::sid::trackType, "Staff", nullptr);
    EXPECT_TRUE (f.lane.getClipElems().empty()) << "a staff track's lane shows no clips";
}

// The same element pointer is read after each change, so an element has to be updated in place
// when its clip or the lane changes; replacing it would leave the pointer dangling.
TEST (AudioLaneSync, ElementsFollowTheirClip)
{
    AudioLaneFixture f;
    auto clip = lmv::Track (f.track).addClip ("m", 100, 0, 0, 0, 1.0f);
    auto* elem = f.lane.findClipElem (clip);
    ASSERT_NE (elem, nullptr);
    EXPECT_EQ (elem->length, 1) << "a clip without length is drawn one tick long";
    EXPECT_EQ (elem->getBounds(), juce::Rectangle<float> (100, 0, 1, 60));
    // At one pixel per tick the new start of 300 and length of 50 are the expected x and width.
    clip.setProperty (startTicks, 300, nullptr);
    clip.setProperty (lengthTicks, 50, nullptr);
    EXPECT_EQ (elem->getBounds(), juce::Rectangle<float> (300, 0, 50, 60));
    f.lane.setSize (800, 30);
    EXPECT_FLOAT_EQ (elem->getBounds().getHeight(), 30.0f);
}

// Each file starts where the one before it ends. At 90 BPM two seconds are three quarters, 3 * 256
// = 768 ticks, so the starts are 256, 1024 and 1792.
TEST (AudioLaneDrop, FilesAreLaidEndToEndFromTheSnappedDropTick)
{
    AudioLaneFixture f;
    // The default zoom replaces one pixel per tick, so the test sees pixels turned into ticks: x =
    // 40 lands on tick 256, which is 6.4 ticks a pixel.
    f.camera().setProperty (lmv::sid::zoomX, lmv::Lane::defaultZoomX, nullptr);
    // The upper-case extension of b.WAV has to be accepted like the others, and the shorter third
    // file shows that length comes from each file by itself.
    const juce::StringArray files { f.makeWav ("a.wav").getFullPathName(), f.makeWav ("b.WAV").getFullPathName(),
                                    f.makeWav ("c.wav", 1.0).getFullPathName() };
    f.lane.filesDropped (files, 40, 10);
    ASSERT_EQ (startsOf (f.track), (std::vector<int> { 256, 256 + 768, 256 + 2 * 768 }));
    const auto first = f.track.getChild (0);
    EXPECT_EQ ((int) first[lengthTicks], 768) << "2 s at 90 BPM";
    // Two seconds at 48 kHz are 96000 samples; the clip stores its source length in samples beside
    // its length in ticks.
    EXPECT_EQ ((juce::int64) first[lmv::sid::sourceLengthSamples], 96000);
    EXPECT_EQ ((int) f.track.getChild (2)[lengthTicks], 384);
    EXPECT_EQ (f.lane.getClipElems().size(), 3u);
    EXPECT_FALSE (f.lane.getDropIndicatorX().has_value());
}

// Refusal has two stages: the drag is judged by the list of paths, and the drop then tries each
// file, leaving out those that cannot be read as audio.
TEST (AudioLaneDrop, RefusesWhatIsNoAudioFile)
{
    AudioLaneFixture f;
    const auto wav = f.makeWav ("a.wav").getFullPathName();
    const auto text = f.folder.getChildFile ("notes.txt");
    text.replaceWithText ("not audio");
    const auto fakeWav = f.folder.getChildFile ("fake.wav");
    fakeWav.replaceWithText ("not audio either");

    EXPECT_FALSE (f.lane.isInterestedInFileDrag ({ text.getFullPathName() }));
    EXPECT_FALSE (f.lane.isInterestedInFileDrag ({ f.folder.getFullPathName() }));
    EXPECT_FALSE (f.lane.isInterestedInFileDrag ({ "relative.wav" }));
    // One usable file is enough to accept the drag, even when others in the list are not audio.
    EXPECT_TRUE (f.lane.isInterestedInFileDrag ({ text.getFullPathName(), wav }));

    // Refused files take up no room: the WAV comes last in the list and still starts at the drop
    // tick, 100.
    f.lane.filesDropped ({ text.getFullPathName(), fakeWav.getFullPathName(), wav }, 100, 10);
    EXPECT_EQ (startsOf (f.track), (std::vector<int> { 100 })) << "only the readable WAV becomes a clip";

    // The same WAV that an audio lane accepts is refused here, so the type of track decides.
    lmv::AudioLane staffLane (staffTrack(), f.score.context.laneContext, &f.peakCache, nullptr);
    EXPECT_FALSE (staffLane.isInterestedInFileDrag ({ wav }));
}

// The start comes from x, scroll and snapping, the length from the file's two seconds and the
// tempo: 2 * 90 / 60 quarters of 256 ticks are 768, and at 120 BPM they are 1024.
TEST (AudioLaneDrop, TickFollowsSnapScrollAndTempo)
{
    struct Case { double bpm; juce::var scrollX; bool snap; int x; int start; int length; };
    // With scrollX at -500, x = 100 stands for tick -400, which is raised to 0. With the quarter
    // grid, 300 falls back to 256.
    const Case cases[] = {
        { 90.0, {}, false, 40, 40, 768 },
        { 0.0, {}, false, 40, 40, 1024 },       // no tempo counts as 120 BPM
        { 90.0, -500, false, 100, 0, 768 },     // left of tick 0 lands on 0
        { 90.0, {}, true, 300, 256, 768 },      // snapped down to the quarter
    };
    for (const auto& c : cases)
    {
        AudioLaneFixture f;
        f.score.score.getTempoCurve().setStartLevel (c.bpm);
        // A void value leaves the camera's scroll property as the fixture made it, so the other
        // cases run without a scroll of their own.
        if (! c.scrollX.isVoid())
            f.camera().setProperty (lmv::sid::scrollX, c.scrollX, nullptr);
        lmv::SnapSettings snap (f.score.snap());
        snap.setEnabled (c.snap);
        // The step is set in every case, so the enabled flag alone decides whether the tick is
        // snapped.
        f.score.snap().setProperty (lmv::sid::quantizeValue, "Quarter", nullptr);
        // The drag enters with an empty file list, as the position is enough for the drop
        // indicator to appear.
        f.lane.fileDragEnter ({}, c.x, 0);
        EXPECT_TRUE (f.lane.getDropIndicatorX().has_value());
        f.lane.filesDropped ({ f.makeWav ("a.wav").getFullPathName() }, c.x, 0);
        ASSERT_EQ (f.track.getNumChildren(), 1) << c.bpm;
        EXPECT_EQ ((int) f.track.getChild (0)[startTicks], c.start) << c.bpm << " " << c.x;
        EXPECT_EQ ((int) f.track.getChild (0)[lengthTicks], c.length) << c.bpm;
    }
}

// The lane counts as one user of a medium however many of its clips show it. The reference is
// given back when the last of those clips goes or when the lane is destroyed.
TEST (AudioLanePeaks, OneReferencePerMediumWhileAClipUsesIt)
{
    AudioLaneFixture f;
    const auto media = f.makeWav ("a.wav", 0.5);
    const auto first = f.addClip (media, 0, 100);
    // Adding the same file again finds the medium already registered, so both clips carry one id.
    const auto second = f.addClip (media, 200, 100);
    const auto id = first[lmv::sid::mediaId].toString();
    EXPECT_EQ (f.lane.getRequestedMediaIds(), juce::StringArray (id));
    EXPECT_EQ (f.peakCache.getUserCount (id), 1);

    // The second clip still needs the peaks, so removing the first must not release them.
    lmv::Track (f.track).removeClip (first);
    EXPECT_EQ (f.peakCache.getUserCount (id), 1);
    lmv::Track (f.track).removeClip (second);
    EXPECT_EQ (f.peakCache.getUserCount (id), 0);
    EXPECT_TRUE (f.lane.getRequestedMediaIds().isEmpty());

    f.addClip (media, 0, 100);
    {
        // A second lane on the same track takes a reference of its own, raising the count to 2;
        // the inner scope ends its life before the last check.
        lmv::AudioLane otherLane (f.track, f.score.context.laneContext, &f.peakCache, nullptr);
        EXPECT_EQ (f.peakCache.getUserCount (id), 2);
    }
    EXPECT_EQ (f.peakCache.getUserCount (id), 1) << "a destroyed lane gives its reference back";
}

TEST (AudioLanePeaks, AMissingMediumHoldsNoReferenceUntilItsFileReturns)
{
    AudioLaneFixture f;
    const auto media = f.makeWav ("a.wav", 0.5);
    const auto clip = f.addClip (media, 0, 100);
    const auto id = clip[lmv::sid::mediaId].toString();
    // Peaks are built in the background. Without this wait the null buffer expected below could
    // simply mean that they were not ready yet.
    ASSERT_TRUE (ov::test::runUntil ([&] { return f.peakCache.getBuffer (id) != nullptr; }));

    auto item = f.registry().findItem (id)->getTree();
    // The status is changed on the registry's own tree, and the cache has dropped the buffer by
    // the time the call returns.
    item.setProperty (lmv::sid::status, "Missing", nullptr);
    EXPECT_EQ (f.peakCache.getBuffer (id), nullptr) << "the medium's peaks were invalidated";
    EXPECT_TRUE (f.lane.getRequestedMediaIds().contains (id)) << "the reference stays while the clip does";

    item.setProperty (lmv::sid::status, "Ok", nullptr);
    // Checked at once, while the new build is still under way; waiting here could miss it.
    EXPECT_TRUE (f.peakCache.isBuilding (id)) << "peaks are asked for again";
}

// Clip a covers pixels 0 to 100 and clip b 200 to 300. The first band, 50 to 70, lies inside a
// alone.
TEST (AudioLaneSelection, RubberBandSelectsCrossedClips)
{
    AudioLaneFixture f;
    lmv::Track track (f.track);
    auto a = track.addClip ("a", 0, 100, 0, 0, 1.0f);
    auto b = track.addClip ("b", 200, 100, 0, 0, 1.0f);
    b.setProperty (selected, true, nullptr);

    f.lane.selectClipsInRect ({ 50, 10, 20, 10 }, true);
    EXPECT_TRUE ((bool) a[selected]);
    EXPECT_TRUE ((bool) b[selected]) << "additive keeps the others";

    // This band runs exactly from the end of a to the start of b. It crosses neither, and as it is
    // not additive both lose their selection.
    f.lane.selectClipsInRect ({ 100, 10, 100, 10 }, false);
    EXPECT_FALSE ((bool) a[selected]) << "touching edges is no crossing";
    EXPECT_FALSE ((bool) b[selected]);
}

/** Stands in for a component's cached image to see every area the component asks to repaint. */
struct AudioLaneRepaintRecorder : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    // A repaint of the whole component is recorded as a huge square that no expected area equals,
    // so a needless full repaint fails the step.
    bool invalidateAll() override { return invalidate ({ 0, 0, 1 << 20, 1 << 20 }); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        // Returning false tells JUCE that the repaint has been dealt with here, so it goes no
        // further up to a window.
        return false;
    }
    void releaseResources() override {}

    std::vector<juce::Rectangle<int>> areas;
};

// The steps build on one another: each begins with the overlays the previous one left, so their
// order matters. A repeated call has to leave the recorder empty.
TEST (AudioLaneOverlays, PreviewsAndLinesRepaintOnlyOnChange)
{
    AudioLaneFixture f;
    const auto clip = lmv::Track (f.track).addClip ("m", 100, 200, 0, 0, 1.0f);
    auto* recorder = new AudioLaneRepaintRecorder();
    // The lane takes ownership of the recorder, so the raw pointer is good only as long as the
    // lane keeps this image.
    f.lane.setCachedComponentImage (recorder);
    // JUCE drops repaint requests of an invisible component, and the recorder would then see
    // nothing.
    f.lane.setVisible (true);

    // One pixel a tick; an area is repainted with a pixel around it, inside the lane's 800 x 60.
    using R = juce::Rectangle<int>;
    // Areas are compared as an ordered list, so their number and order count as well as their
    // size. A step without a state of its own to check uses the default that holds.
    struct Step { const char* what; std::function<void()> change; std::vector<R> repainted; std::function<bool()> holds = [] { return true; }; };
    const auto split = [&f] { return f.lane.getSplitLineX(); };
    const auto hovered = [&f, &clip] { return f.lane.findClipElem (clip)->isHovered(); };
    // The preview is as long as its clip: 300 to 500 grows to 299 to 501, 202 wide. Moving it to
    // 400 repaints one area over both places, 299 to 601, while a moved split line repaints its
    // old and new strips separately.
    const Step steps[] = {
        { "a preview at 300", [&] { f.lane.setPreview (clip, 300); }, { R (299, 0, 202, 60) } },
        { "moved to 400: both places", [&] { f.lane.setPreview (clip, 400); }, { R (299, 0, 302, 60) } },
        { "the same preview", [&] { f.lane.setPreview (clip, 400); }, {} },
        { "the preview removed", [&] { f.lane.removePreview (clip); }, { R (399, 0, 202, 60) } },
        { "no preview to remove", [&] { f.lane.removePreview (clip); }, {} },
        { "the clip dimmed", [&] { f.lane.setClipDimmed (clip, true); }, { R (99, 0, 202, 60) }, [&] { return f.lane.findClipElem (clip)->isDimmed(); } },
        { "dimmed again", [&] { f.lane.setClipDimmed (clip, true); }, {} },
        { "a split line at 120", [&] { f.lane.setSplitLineX (120.0f); }, { R (118, 0, 4, 60) }, [&] { return split() == std::optional<float> (120.0f); } },
        { "the same split line", [&] { f.lane.setSplitLineX (120.0f); }, {} },
        { "the split line moved", [&] { f.lane.setSplitLineX (130.0f); }, { R (118, 0, 4, 60), R (128, 0, 4, 60) } },
        { "the clip hovered", [&] { f.lane.setHoveredClip (f.lane.findClipElem (clip)); }, { R (99, 0, 202, 60) }, hovered },
        { "hovered again", [&] { f.lane.setHoveredClip (f.lane.findClipElem (clip)); }, {} },
        { "the pointer leaves", [&] { f.lane.mouseExit (f.mouseAt (0, 0)); }, { R (99, 0, 202, 60), R (128, 0, 4, 60) },
          [&] { return ! hovered() && ! split().has_value(); } },
        { "it leaves again", [&] { f.lane.mouseExit (f.mouseAt (0, 0)); }, {} },
    };
    for (const auto& step : steps)
    {
        // Clearing before each step also discards the repaints caused by attaching the recorder
        // and showing the lane.
        recorder->areas.clear();
        step.change();
        EXPECT_EQ (recorder->areas, step.repainted) << step.what;
        EXPECT_TRUE (step.holds()) << step.what;
    }

    f.lane.setPreview (clip, 400);
    ASSERT_EQ (f.lane.getPreviews().size(), 1u);
    // The bounds themselves lack the extra pixel that the repaint areas have.
    EXPECT_EQ (f.lane.previewBounds (f.lane.getPreviews()[0]), juce::Rectangle<int> (400, 0, 200, 60));
    f.lane.removePreview (clip);
    EXPECT_TRUE (f.lane.getPreviews().empty());
}

// A refused request gives an empty optional. An id the registry does not know is accepted all the
// same, but with no length to derive from it the clip gets 0 ticks.
TEST (AudioClipMaking, NeedsAnIdAndAnAudioTrack)
{
    AudioLaneFixture f;
    const auto registry = f.registry();
    EXPECT_FALSE (lmv::addClipForMedia (f.track, registry, f.score.score, "", 0));
    EXPECT_FALSE (lmv::addClipForMedia (staffTrack(), registry, f.score.score, "m", 0));
    const auto unknown = lmv::addClipForMedia (f.track, registry, f.score.score, "m", 64);
    ASSERT_TRUE (unknown.has_value());
    EXPECT_EQ ((int) (*unknown)[lengthTicks], 0) << "an unknown medium has no length";
    EXPECT_EQ ((int) (*unknown)[startTicks], 64);
}
} // namespace
