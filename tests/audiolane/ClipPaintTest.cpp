/*
 * Paints an audio lane into an off-screen image and checks what its clips look like, by pixel
 * colour or by the text they draw. Tests that paint build an AudioLaneFixture, change the clip
 * tree or the lane's state and only then paint, because the results and the cached renderings come
 * from that paint. Most expected positions rest on the fixture's starting zoom, where one tick is
 * one pixel wide, so a clip at tick 100 starts at x 100. The shade and snapshot tests set their
 * own zoom, and the waveform-window test calls the sample calculation without a lane.
 */
#include "AudioLaneFixture.h"

#include "products/lmv/audio/lanes/AudioClipPaint.h"
#include "tests/ui/DrawnText.h"
#include "tests/ui/Render.h"

#include <gtest/gtest.h>

namespace
{
using ov::test::AudioLaneFixture;
using ov::test::argbAt;
using ov::test::near;
namespace colours = lmv::clipcolours;

// The grey a lane shows where no clip covers it. The translucent expectations below are blended
// from it, so a new lane background has to be repeated here.
const juce::Colour laneBackground { 0xff333333 };

// The image takes the lane's current size, so image pixels and lane coordinates are the same
// numbers.
juce::Image paintLane (lmv::AudioLane& lane)
{
    return ov::test::render (lane.getWidth(), lane.getHeight(), [&lane] (juce::Graphics& g) { lane.paint (g); });
}

/** Pixels of the area whose colour is within the tolerance of the given one. */
int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 40)
{
    int count = 0;
    // Bottom and right are exclusive: an area of 288 x 32 visits exactly 9216 pixels.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += near (image.getPixelAt (x, y), colour, tolerance) ? 1 : 0;
    return count;
}

TEST (ClipPaint, BlockHeaderOutlineAndHandles)
{
    struct Probe { int x, y; juce::Colour colour; const char* what; };
    struct Case
    {
        const char* name;
        int laneHeight, width;
        bool selected, hovered;
        std::vector<Probe> probes;
    };
    const auto white = juce::Colours::white;
    // At 60 px high the header takes rows 0 to 19, so the body's middle is (20 + 60) / 2 = 40.
    // Handles sit 7 px inside each edge: a clip from 100 to 124 has them at 107 and 117.
    const Case cases[] = {
        { "200 x 60", 60, 200, false, false,
          { { 150, 10, colours::tint, "header" }, { 150, 40, colours::base, "empty body" },
            { 100, 30, colours::outline, "1-px outline" }, { 101, 30, colours::base, "inside the outline" },
            { 150, 1, colours::highlight, "top highlight" }, { 150, 58, colours::shadow, "bottom shadow" },
            { 150, 20, colours::base, "body starts below a 20-px header" } } },
        { "selected", 60, 200, true, false,
          { { 100, 30, colours::selectedOutline, "outer outline" }, { 101, 30, colours::selectedOutline, "2 px" },
            { 102, 30, colours::base, "body" } } },
        { "8 px high", 8, 200, false, true,
          { { 150, 4, colours::tint, "header over the whole height" }, { 150, 6, colours::shadow, "shadow 2 px above the bottom" },
            { 107, 4, white, "handle at half the height" } } },
        { "hovered 24 px", 60, 24, false, true,
          { { 107, 40, white, "left handle in the middle of the body" }, { 117, 40, white, "right handle" } } },
        { "hovered 20 px", 60, 20, false, true, { { 107, 40, colours::base, "too narrow for handles" } } },
    };
    for (const auto& c : cases)
    {
        AudioLaneFixture f;
        f.lane.setSize (800, c.laneHeight);
        auto clip = lmv::Track (f.track).addClip ("", 100, c.width, 0, 0, 1.0f);
        clip.setProperty (lmv::sid::selected, c.selected, nullptr);
        // Hover is state of the lane, unlike the selection, which is a property of the clip's
        // tree; nullptr stands for no hovered clip.
        f.lane.setHoveredClip (c.hovered ? f.lane.findClipElem (clip) : nullptr);
        const auto image = paintLane (f.lane);
        // The corner must be clearly different from the body colour, hence the wide tolerance of
        // 40; the probes below must match within 6.
        EXPECT_FALSE (near (image.getPixelAt (100, 0), colours::base, 40)) << c.name << ": rounded corner";
        for (const auto& p : c.probes)
            EXPECT_TRUE (near (image.getPixelAt (p.x, p.y), p.colour, 6))
                << c.name << ": " << p.what << " " << std::hex << argbAt (image, p.x, p.y);
    }
}

TEST (ClipPaint, DimmedClipsAndGhostsAreDrawnTranslucent)
{
    AudioLaneFixture f;
    const auto clip = lmv::Track (f.track).addClip ("", 100, 200, 0, 0, 1.0f);
    f.lane.setClipDimmed (clip, true);
    // The ghost keeps the clip's length and covers x 400 to 600, clear of the clip itself at 100
    // to 300, so x 450 shows the ghost's body alone.
    f.lane.setPreview (clip, 400);
    const auto image = paintLane (f.lane);
    // A dimmed clip lets a quarter of the background through, a ghost half of it.
    EXPECT_TRUE (near (image.getPixelAt (150, 40), laneBackground.interpolatedWith (colours::base, 0.75f), 6))
        << std::hex << argbAt (image, 150, 40);
    EXPECT_TRUE (near (image.getPixelAt (450, 40), laneBackground.interpolatedWith (colours::base, 0.5f), 6))
        << std::hex << argbAt (image, 450, 40);
    EXPECT_TRUE (near (image.getPixelAt (400, 30), juce::Colour (0xff3fa9f5), 6)) << "ghost outline";
    EXPECT_TRUE (f.lane.findClipElem (clip)->getImageCache().isValid()) << "the dimmed rendering is cached";
    EXPECT_EQ (f.lane.getPreviews()[0].imageCache.getWidth(), 200);

    // Written straight into the tree through another handle to the same clip, so the lane has to
    // notice the change itself. A paint between this line and the next check would fill the cache
    // again.
    f.track.getChild (0).setProperty (lmv::sid::gain, 0.5, nullptr);
    EXPECT_FALSE (f.lane.findClipElem (clip)->getImageCache().isValid()) << "any clip change drops the cache";
    f.lane.setClipDimmed (clip, false);
    EXPECT_TRUE (near (paintLane (f.lane).getPixelAt (150, 40), colours::base, 6));
}

TEST (ClipPaint, ShadeAfterTheScoreEndOnlyWhenItIsInView)
{
    struct Case { float zoom; bool shaded; };
    // The score is 8192 ticks long. At 0.05 px per tick it ends at x 409.6, so pixel 799 lies
    // beyond it; at 800 / 8192 it fills the 800 px exactly and pixel 799 is still inside.
    for (const auto c : { Case { 0.05f, true }, Case { 800.0f / 8192.0f, false } })
    {
        AudioLaneFixture f;
        f.camera().setProperty (lmv::sid::zoomX, c.zoom, nullptr);
        const auto pixel = paintLane (f.lane).getPixelAt (799, 30);
        // The shade is 80 % black over the background: 0x33 (51) becomes about 10, far outside the
        // tolerance of 4.
        EXPECT_EQ (near (pixel, laneBackground.interpolatedWith (juce::Colours::black, 0.8f), 4), c.shaded) << c.zoom;
    }
}

TEST (ClipPaint, WaveformShowsTheStretchUnderTheVisibleArea)
{
    struct Case
    {
        const char* name;
        juce::var offset, length;
        juce::Rectangle<int> clip, visible;
        juce::int64 start, count;
    };
    // Samples are spread evenly over the clip's width. With a stored length of 50000 over 200 px,
    // one pixel is 250 samples, so a visible part from x 50, 100 px wide, starts at 12500 and
    // spans 25000. A length of 0 runs to the medium's end, here 100000. An offset beyond that end
    // keeps its start, and the count stays at 1 instead of going negative.
    const Case cases[] = {
        { "to the medium's end", 20000, 0, { 0, 0, 200, 60 }, { 0, 20, 200, 40 }, 20000, 80000 },
        { "length absent", 20000, {}, { 0, 0, 200, 60 }, { 0, 20, 200, 40 }, 20000, 80000 },
        { "half scrolled out", 20000, 0, { -100, 0, 200, 60 }, { 0, 20, 100, 40 }, 60000, 40000 },
        { "stored length", 0, 50000, { 0, 0, 200, 60 }, { 50, 20, 100, 40 }, 12500, 25000 },
        { "offset past the end", 200000, 0, { 0, 0, 200, 60 }, { 0, 20, 200, 40 }, 200000, 1 },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree clip (lmv::sid::AUDIO_CLIP);
        clip.setProperty (lmv::sid::sourceOffsetSamples, c.offset, nullptr);
        // A void length leaves the property out altogether, which must give the same window as a
        // stored 0.
        if (! c.length.isVoid())
            clip.setProperty (lmv::sid::sourceLengthSamples, c.length, nullptr);
        const auto window = lmv::waveformWindow (clip, 100000, c.clip, c.visible);
        EXPECT_EQ (window.start, c.start) << c.name;
        EXPECT_EQ (window.count, c.count) << c.name;
    }
}

TEST (ClipPaint, StatesWithoutPeaks)
{
    AudioLaneFixture f;
    // The paint below has to happen while the peaks are still being built, so the medium is long;
    // if they were ready already, the ASSERT_TRUE would stop the test.
    const auto media = f.makeWav ("long.wav", 20.0);
    const auto building = f.addClip (media, 0, 300);
    const auto missing = f.addClip (f.folder.getChildFile ("gone.wav"), 400, 300);
    // The body of a 300-px clip, 6 px in from either side (300 - 12 = 288) and below the header.
    const auto waveformArea = [] (int x) { return juce::Rectangle<int> (x + 6, 22, 288, 32); };

    ASSERT_TRUE (f.lane.isBuildingPeaks (building[lmv::sid::mediaId].toString()));
    const auto image = paintLane (f.lane);
    EXPECT_GT (countNear (image, waveformArea (0), colours::tint), 20) << "\"Building peaks...\"";
    EXPECT_GT (countNear (image, waveformArea (400), colours::missingText), 20) << "\"File not found: \"";
    EXPECT_EQ (f.lane.getMediaDisplayName (missing[lmv::sid::mediaId].toString()), "gone.wav");
    EXPECT_TRUE (f.lane.resolveMediaFile ("no-such-id").getFullPathName().isEmpty());

    // Both clips go first, because the next one takes the same place as the first and its body is
    // checked pixel by pixel.
    lmv::Track (f.track).removeClip (building);
    lmv::Track (f.track).removeClip (missing);
    lmv::Track (f.track).addClip ("no-such-id", 0, 300, 0, 0, 1.0f);
    const auto empty = paintLane (f.lane);
    EXPECT_EQ (countNear (empty, waveformArea (0), colours::base, 2), waveformArea (0).getWidth() * waveformArea (0).getHeight())
        << "an unknown medium leaves the body empty";
}

TEST (ClipPaint, AClipWhosePeaksCannotBeBuiltTellsWhyAndWhere)
{
    AudioLaneFixture f;
    // A 16-bit stereo header whose data chunk claims 2 GiB: twice the cap once decoded to floats.
    juce::MemoryOutputStream out;
    // The integers are written little-endian, as RIFF requires.
    out.write ("RIFF", 4); out.writeInt (-1); out.write ("WAVE", 4);
    out.write ("fmt ", 4); out.writeInt (16); out.writeShort (1); out.writeShort (2);
    out.writeInt (48000); out.writeInt (48000 * 4); out.writeShort (4); out.writeShort (16);
    // 0x7ffffff0 bytes of 16-bit samples double in size as 32-bit floats: 4294967264 bytes.
    out.write ("data", 4); out.writeInt (0x7ffffff0);
    // Only 64 bytes of samples follow, so the refusal has to come from the size the header claims,
    // not from the size of the file.
    out.writeRepeatedByte (0, 64);
    const auto huge = f.folder.getChildFile ("huge.wav");
    ASSERT_TRUE (huge.replaceWithData (out.getData(), out.getDataSize()));
    const auto gone = f.folder.getChildFile ("gone.wav");

    struct Case { juce::File media; juce::String text; };
    const Case cases[] = {
        { huge, "Not played: over 2.0 GB once decoded: " + huge.getFullPathName() },
        { gone, "File not found: " + gone.getFullPathName() },
    };
    // Room enough for the whole text; what the clip paints is read from the glyphs it draws.
    f.lane.setSize (2000, 120);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.media.getFileName());
        auto clip = f.addClip (c.media, 0, 1900);
        const auto id = clip[lmv::sid::mediaId].toString();
        // The reason is known only once the build attempt has ended; until then the clip counts as
        // building.
        ASSERT_TRUE (ov::test::runUntil ([&] { return ! f.lane.isBuildingPeaks (id); }));
        EXPECT_EQ (lmv::mediaTroubleText (f.lane, id), c.text);

        juce::Image image (juce::Image::ARGB, f.lane.getWidth(), f.lane.getHeight(), true);
        ov::test::DrawnText drawn (image);
        {
            juce::Graphics g (drawn);
            f.lane.paint (g);
        }
        EXPECT_TRUE (drawn.text.contains (ov::test::DrawnText::withoutWhitespace (c.text))) << drawn.text;
        // The next case adds its clip at the same ticks, so this one must not stay underneath.
        lmv::Track (f.track).removeClip (clip);
    }
    EXPECT_EQ (lmv::mediaTroubleText (f.lane, "no-such-id"), juce::String());
}

TEST (ClipPaint, Snapshot)
{
    AudioLaneFixture f;
    f.lane.setSize (900, 80);
    // At the default zoom 1024 ticks are 160 px: the clips start at x 0, 200, 400 and 640 and all
    // fit into 900 px.
    f.camera().setProperty (lmv::sid::zoomX, lmv::Lane::defaultZoomX, nullptr);
    const auto media = f.makeWav ("Strings take 2.wav", 6.0);
    const auto selected = f.addClip (media, 0, 1024, true);
    const auto hovered = f.addClip (media, 1280, 1024);
    const auto dragged = f.addClip (media, 2560, 1024);
    f.addClip (f.folder.getChildFile ("Vocals.wav"), 4096, 1024);
    const auto id = selected[lmv::sid::mediaId].toString();
    // Without the finished peaks the clip would show its building text, and no waveform could be
    // counted.
    ASSERT_TRUE (ov::test::runUntil ([&] { return f.peakCache.getBuffer (id) != nullptr; }));
    f.lane.setHoveredClip (f.lane.findClipElem (hovered));
    f.lane.setClipDimmed (dragged, true);
    f.lane.setPreview (dragged, 3000);
    f.lane.setSplitLineX (300.0f);

    const auto image = paintLane (f.lane);
    ov::test::writeSnapshot (image, "audio-lane-clips.png");
    // The area lies inside the first clip, below its header and clear of its side outlines.
    EXPECT_GT (countNear (image, { 2, 22, 156, 56 }, colours::tint, 10), 100) << "the waveform is drawn";
}
} // namespace
