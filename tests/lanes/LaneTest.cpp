/*
 * Checks how a lane maps ticks to pixels and back, which area it repaints, how it paints and
 * hit-tests its elements, and which grid lines it draws or drops. Most tests build a ScoreFixture,
 * change its camera, snap or score trees, and then question a lane made from the fixture's
 * context, so the expected answers depend on the lane reading those trees. The painting tests
 * render the lane into an image and compare single pixels or count marked runs. The packed columns
 * and the rounding are tested on their own, without a lane.
 */
#include "ScoreFixture.h"

#include "products/lmv/editor/lanes/Lane.h"
#include "products/lmv/editor/lanes/PackedColumns.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/editor/lanes/Tool.h"
#include "tests/ui/Render.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iomanip>
#include <limits>
#include <vector>

namespace
{
using ov::test::ScoreFixture;

/** A filled box at fixed bounds that counts its paints. */
struct Box : lmv::LaneElem
{
    Box (lmv::ILane* lane, juce::Rectangle<float> r, juce::Colour c) : LaneElem (lane), rect (r), colour (c) {}
    juce::Rectangle<float> getBounds() override { return rect; }
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.setColour (colour);
        g.fillRect (rect);
    }
    juce::Rectangle<float> rect;
    juce::Colour colour;
    int paints = 0;
};

// Draws the bar grid first and the snap grid over it, beneath any elements. The grid tests add no
// elements, so every marked pixel in their images belongs to a grid line.
struct GridLane : lmv::Lane
{
    using Lane::Lane;
    void paintUnderElems (juce::Graphics& g) override
    {
        paintBarGrid (g);
        paintSnapGrid (g);
    }
};

TEST (LaneMapping, FollowsTheSharedCamera)
{
    // A void scrollX or zoomX means the property is never set, which tests the default. In the
    // last case tick 1256 is 256 ticks past the scroll of 1000, and 256 * 0.5 gives x 128.
    struct Case { juce::var scrollX, zoomX; int tick; float x; float xBack; float ticksBack; };
    const Case cases[] = {
        { {}, {}, 256, 40.0f, 40.0f, 256.0f },           // 40 px per quarter without a camera
        { 100.5, {}, 100, 0.0f, 0.0f, 100.5f },          // x uses the rounded scroll, xToTicks does not
        { 101.5, {}, 102, 0.0f, 0.0f, 101.5f },          // ties round to even
        { 1000, 0.5, 1256, 128.0f, 128.0f, 1256.0f },
    };
    for (const auto& c : cases)
    {
        ScoreFixture f;
        if (! c.scrollX.isVoid())
            f.camera().setProperty (lmv::sid::scrollX, c.scrollX, nullptr);
        if (! c.zoomX.isVoid())
            f.camera().setProperty (lmv::sid::zoomX, c.zoomX, nullptr);
        const lmv::Lane lane (f.context.laneContext);
        EXPECT_FLOAT_EQ (lane.tickToX (c.tick), c.x) << c.scrollX.toString();
        EXPECT_FLOAT_EQ (lane.xToTicks (c.xBack), c.ticksBack) << c.scrollX.toString();
    }
}

// By default a bar of 1024 ticks is 160 px wide, as 256 ticks take 40 px. Bar numbers start at 1,
// so bar 3 begins at tick 2048, and bar 2 with tick 256 is global tick 1280, at x 200.
TEST (LaneMapping, BarPositionsAndTheirAbsence)
{
    ScoreFixture f;
    const lmv::Lane lane (f.context.laneContext);
    EXPECT_EQ (lane.toGlobalTicks (3, 100), 2148);
    EXPECT_FLOAT_EQ (lane.barPosToX (2, 256), 200.0f);
    EXPECT_FLOAT_EQ (lane.poserToX ({ 2, 0 }), 160.0f);
    // A bar the score does not have maps to 0, which is also a real position. Only poserToXIfBar
    // tells the two apart, by returning no value.
    EXPECT_EQ (lane.toGlobalTicks (99, 100), 0);
    EXPECT_FLOAT_EQ (lane.poserToX ({ 99, 500 }), 0.0f);
    EXPECT_FALSE (lane.poserToXIfBar ({ 99, 0 }).has_value());
    EXPECT_EQ (lane.xToPoser (200.0f), (lmv::Poser { 2, 256 }));
    // A point left of the score's start belongs to no bar, so there is no position to return.
    EXPECT_FALSE (lane.xToPoser (-10.0f).has_value());
    EXPECT_FLOAT_EQ (lane.scoreEndX(), 8 * 160.0f);

    // The bar index follows the score: a longer bar moves every later bar.
    f.score.setBarLength (1, 2048);
    // Bar 1 now takes 2048 ticks, so bar 3 starts at 2048 + 1024 = 3072 and the score is as long
    // as nine ordinary bars.
    EXPECT_EQ (lane.toGlobalTicks (3, 0), 3072);
    EXPECT_FLOAT_EQ (lane.scoreEndX(), 9 * 160.0f);
    f.score.getBarList().removeChild (0, nullptr);
    // With bar 1 gone its start reads 0, just as it did while the bar existed, so the next check
    // is the one that proves the lane noticed the removal.
    EXPECT_EQ (lane.toGlobalTicks (1, 0), 0);
    EXPECT_FALSE (lane.poserToXIfBar ({ 1, 0 }).has_value());
}

// Position and size are each rounded, then the area grows by one pixel on every side and is cut to
// the lane. In the first case x 10.4 becomes 10, y 5.5 becomes 6 and width 20.5 becomes 20;
// growing gives 9, 5, 22, 5. In the fourth, 95, -3, 20, 10 grows to 94, -4, 22, 12, of which 6 by
// 8 pixels lie inside the 100 by 50 lane.
TEST (LaneRepaint, AreaIsRoundedGrownAndCut)
{
    ScoreFixture f;
    lmv::Lane lane (f.context.laneContext);
    lane.setSize (100, 50);
    struct Case { juce::Rectangle<float> area; juce::Rectangle<int> expected; };
    const Case cases[] = {
        { { 10.4f, 5.5f, 20.5f, 3.0f }, { 9, 5, 22, 5 } },   // halves round to even
        { { 10.0f, 10.0f, 0.0f, 5.0f }, {} },                // no width: nothing
        { { 10.0f, 10.0f, 5.0f, -1.0f }, {} },
        { { 95.0f, -3.0f, 20.0f, 10.0f }, { 94, 0, 6, 8 } }, // cut to the lane
        { { 200.0f, 10.0f, 5.0f, 5.0f }, {} },               // wholly outside
    };
    for (const auto& c : cases)
        EXPECT_EQ (lane.areaToRepaint (c.area), c.expected) << c.area.toString();
}

// The order of adding decides both orders: a box added later paints over the earlier ones and is
// the first to be hit. The paint counters show culling, which pixels cannot, since a box left of
// the lane marks none either way.
TEST (LaneElems, PaintOrderCullingAndHitOrder)
{
    ScoreFixture f;
    lmv::Lane lane (f.context.laneContext);
    lane.setSize (100, 40);
    Box under (&lane, { 10, 10, 30, 20 }, juce::Colours::red);
    Box over (&lane, { 20, 10, 30, 20 }, juce::Colours::blue);
    Box flat (&lane, { 60, 10, 0, 20 }, juce::Colours::green);
    Box nearEdge (&lane, { -3, 10, 2, 20 }, juce::Colours::green);  // ends 1 px left of the lane
    Box beyond (&lane, { -5, 10, 3, 20 }, juce::Colours::green);    // ends 2 px left of it
    for (auto* b : { &under, &over, &flat, &nearEdge, &beyond })
        lane.addElem (b);

    const auto image = ov::test::render (100, 40, [&] (juce::Graphics& g) { lane.paintLane (g); });
    // Column 25 lies in both boxes and shows the later one; column 15 lies only in the first.
    EXPECT_EQ (ov::test::argbAt (image, 25, 20), juce::Colours::blue.getARGB());
    EXPECT_EQ (ov::test::argbAt (image, 15, 20), juce::Colours::red.getARGB());
    EXPECT_EQ (flat.paints, 0);
    EXPECT_EQ (nearEdge.paints, 1);
    EXPECT_EQ (beyond.paints, 0);

    // After a paint the mapping follows the camera again.
    f.camera().setProperty (lmv::sid::zoomX, 0.3125, nullptr);
    // The new zoom is twice the default, so 256 ticks take 80 px instead of 40. A mapping still
    // held from the paint would answer 40.
    EXPECT_FLOAT_EQ (lane.tickToX (256), 80.0f);
    f.camera().removeProperty (lmv::sid::zoomX, nullptr);

    EXPECT_EQ (lane.findElemAt (25, 20), &over);
    EXPECT_EQ (lane.findElemAt (15, 20), &under);
    EXPECT_EQ (lane.findElemAt (50, 20), nullptr);   // right edge is outside
    lane.removeElem (&over);
    // Once the upper box is removed, the same point falls through to the one beneath it.
    EXPECT_EQ (lane.findElemAt (25, 20), &under);
}

/** Runs of non-white pixels along a row: one per grid line (anti-aliased lines may cover two). */
int countLines (const juce::Image& image, int y)
{
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.getWidth(); ++x)
    {
        const bool marked = image.getPixelAt (x, y).getARGB() != 0xffffffff;
        // A run is counted at its first marked pixel only. Lines with no white pixel between them
        // therefore count as one, so the cases keep theirs apart.
        runs += (marked && ! inRun) ? 1 : 0;
        inRun = marked;
    }
    return runs;
}

// One bar is 160 px wide in a 200 px lane, so the line at the score's end is visible too. A
// 16-tick step would be 2.5 px and is doubled to 5 px, giving lines at 0, 5, ... 160, which is 33
// with the bar line. An eighth is 20 px and gives 9 lines from 0 to 160. With snapping off the
// beats stop at 120 and nothing marks the end.
TEST (LaneGrid, BarBeatAndSnapLineCounts)
{
    struct Case { const char* name; juce::var enabled; const char* quantize; bool withLength; int lines; };
    const Case cases[] = {
        { "snap off: 1 bar line + 3 beat lines", false, "SixtyFourth", true, 4 },
        { "16-tick step thinned to 5 px: 32 snap lines + bar line", true, "SixtyFourth", true, 33 },
        { "quarter step: lines on the beats and the next bar", true, "Quarter", true, 5 },
        { "no enabled property snaps", {}, "Eighth", true, 9 },
        { "bar without length: bar line only", true, "SixtyFourth", false, 1 },
    };
    for (const auto& c : cases)
    {
        ScoreFixture f (1);
        if (! c.withLength)
            f.score.findBar (1).removeProperty (lmv::sid::length, nullptr);
        // The property is removed rather than set to a void value, which would leave it present in
        // the tree.
        if (c.enabled.isVoid())
            f.snap().removeProperty (lmv::sid::enabled, nullptr);
        else
            f.snap().setProperty (lmv::sid::enabled, c.enabled, nullptr);
        f.snap().setProperty (lmv::sid::quantizeValue, c.quantize, nullptr);
        GridLane lane (f.context.laneContext);
        lane.setSize (200, 10);
        const auto image = ov::test::render (200, 10, [&] (juce::Graphics& g) { lane.paintLane (g); });
        EXPECT_EQ (countLines (image, 5), c.lines) << c.name;
    }
}

TEST (LaneGrid, PaintingDoesNotWriteTheScore)
{
    // The score starts as a bare root with no bar list, so a paint that created the list on demand
    // would be caught.
    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    const lmv::LaneContext context (score, juce::ValueTree (lmv::sid::CAMERA_STATE), juce::ValueTree (lmv::sid::SNAP_SETTINGS));
    GridLane lane (context);
    lane.setSize (100, 10);
    int changes = 0;
    struct Counter : juce::ValueTree::Listener
    {
        int& n;
        explicit Counter (int& count) : n (count) {}
        // A listener on the root also hears of children added deeper in the tree, so an addition
        // at any level is counted.
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++n; }
    } counter (changes);
    score.getTree().addListener (&counter);
    ov::test::render (100, 10, [&] (juce::Graphics& g) { lane.paintLane (g); });
    // The listener is taken off before the counter goes out of scope, because the score outlives
    // it and listeners are held by plain pointer.
    score.getTree().removeListener (&counter);
    EXPECT_EQ (changes, 0);
    EXPECT_FALSE (score.findBarList().has_value());
    EXPECT_FLOAT_EQ (lane.scoreEndX(), 0.0f);
}
// A line is hidden only if every column it touches belongs to bar lines in neighbouring columns.
// With bar lines at 10 and 11, a line at 10.4 touches just those two and is hidden, while one at
// 11.4 reaches into column 12 and one at 9.6 into column 9, so both stay.
TEST (PackedColumns, HideOnlyLinesWhollyInsideBarLinesSideBySide)
{
    struct Case { const char* name; std::vector<int> barLines; float x; bool hidden; };
    const Case cases[] = {
        { "a lone bar line hides nothing, not even a line on its own column", { 10 }, 10.0f, false },
        { "a line on one of two bar lines side by side", { 10, 11 }, 11.0f, true },
        { "a line across both of them", { 10, 11 }, 10.4f, true },
        { "a line reaching past the pair", { 10, 11 }, 11.4f, false },
        { "a line reaching in before the pair", { 10, 11 }, 9.6f, false },
        { "bar lines a column apart are not packed", { 10, 12 }, 12.0f, false },
        { "a bar line left of the watched columns counts for nothing", { -1, 0 }, 0.0f, false },
        { "a line left of them", { 0, 1 }, -0.5f, false },
        { "a line right of them", { 18, 19 }, 19.5f, false },
        { "no number", { 10, 11 }, std::numeric_limits<float>::quiet_NaN(), false },
    };
    lmv::PackedColumns packed; // one for all cases: each reset forgets the last case's bar lines
    for (const auto& c : cases)
    {
        packed.reset (0, 20);
        for (const int x : c.barLines)
            packed.addBarLine (x);
        EXPECT_EQ (packed.hides (c.x), c.hidden) << c.name;
    }
}

// With bars a pixel or less apart, the bar lines fill every column of the score in their own
// colour, with no gap between the runs they are filled in and no beat or snap line darkening them.
// The snap line at the score's end reaches past the packed columns, so it is drawn, over the last.
TEST (LaneGrid, BarsAPixelApartFillTheirColumnsInTheBarColour)
{
    struct Case { const char* name; int bars; bool snap; int theme; };
    const Case cases[] = {
        { "0.6 px per bar, snap on", 200, true, 0 },
        { "1 px per bar, snap off", 120, false, 0 },
        { "0.6 px per bar, dark theme", 200, true, 1 },
    };
    constexpr int width = 120;
    for (const auto& c : cases)
    {
        ScoreFixture f (c.bars);
        f.snap().setProperty (lmv::sid::enabled, c.snap, nullptr);
        f.snap().setProperty (lmv::sid::quantizeValue, "Sixteenth", nullptr);
        // This zoom makes the whole score exactly as wide as the lane: 120 px over 200 bars is 0.6
        // px per bar, over 120 bars 1 px.
        f.camera().setProperty (lmv::sid::zoomX, (double) width / (c.bars * 1024.0), nullptr);
        GridLane lane (f.context.laneContext);
        lane.setGridTheme (c.theme);
        lane.setSize (width, 10);
        const auto image = ov::test::render (width, 10, [&] (juce::Graphics& g) { lane.paintLane (g); });
        const auto bar = lane.getGridColours().bar;
        // For 200 bars the last bar line is at 199 * 0.6 = 119.4, which rounds to 119, the lane's
        // last column. The loop below stops before it because the snap line at the end may colour
        // it.
        const int lastBarLine = lmv::roundEven (lane.tickToX ((c.bars - 1) * 1024));
        ASSERT_EQ (lastBarLine, width - 1) << c.name;
        for (int x = 0; x < lastBarLine; ++x)
            ASSERT_EQ (ov::test::argbAt (image, x, 5), bar.getARGB()) << c.name << ", x " << x;
        EXPECT_EQ (ov::test::argbAt (image, lastBarLine, 5) != bar.getARGB(), c.snap) << c.name << ": the last column";
    }
}
} // namespace

// The lanes' rounding agrees with nearbyint everywhere: halves to even, near and past the range
// where adding a large constant rounds, and saturated to the int range.
TEST (RoundEven, RoundsAsNearbyintWithTiesToEvenAndSaturates)
{
    // Besides plain ties, these include the largest double below 0.5, which adding 0.5 and
    // flooring would wrongly turn into 1, and values half a step beyond the int limits.
    std::vector<double> values { 0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, 1e-300, 123.456, -987.654,
                                 2147483646.5, 2147483647.5, -2147483648.5, 1e12 + 0.5, 0x1p51 - 0.5, 0x1p51, -0x1p51 + 0.5,
                                 0x1p52 + 1.0, -0x1p53 };
    // Quarter steps from -1000 to 1000, each nudged slightly away from zero, so that values just
    // past a tie must not be treated as ties.
    for (int i = -4000; i <= 4000; ++i)
        values.push_back (i * 0.25 + i * 1e-7);
    for (const double v : values)
    {
        // The clamp happens while the value is still a double, since casting one outside the int
        // range is undefined.
        const auto expected = juce::jlimit<double> (INT_MIN, INT_MAX, std::nearbyint (v));
        ASSERT_EQ (lmv::roundEven (v), (int) expected) << std::setprecision (17) << v;
    }
    // Past the 64-bit range a cast would be undefined.
    const auto inf = std::numeric_limits<double>::infinity();
    for (const double v : { 1e300, inf, 0x1p63, 0x1p64 })
        EXPECT_EQ (lmv::roundEven (v), INT_MAX) << v;
    // NaN has no nearest integer; the rule kept here is that it gives INT_MIN, like values far
    // below the range.
    for (const double v : { -1e300, -inf, -0x1p64, std::numeric_limits<double>::quiet_NaN() })
        EXPECT_EQ (lmv::roundEven (v), INT_MIN) << v;
}
