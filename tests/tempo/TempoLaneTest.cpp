// The tempo lane: its BPM scale, the curve it draws, its labels and its mark boxes.
#include "TempoFixture.h"

#include "tests/ui/Render.h"

namespace
{
using ov::test::hasInk;
using ov::test::tempoPoint;
const juce::Colour curveColour (lmv::TempoLane::curveColour), background (lmv::TempoLane::backgroundColour),
    labelColour (lmv::TempoLane::labelColour);

struct TempoLaneTest : ::testing::Test
{
    juce::Image snapshot() { return scene.lane->createComponentSnapshot (scene.lane->getLocalBounds()); }

    ov::test::RecordingSender sender;
    ov::test::TempoScene scene { sender };
};

TEST_F (TempoLaneTest, ScaleFollowsTheViewRange)
{
    EXPECT_FLOAT_EQ (scene.lane->yOf (200.0f), 0.0f);
    EXPECT_FLOAT_EQ (scene.lane->yOf (50.0f), 300.0f);
    scene.setTempoState (lmv::sid::bpmViewRange, "40,240");
    EXPECT_FLOAT_EQ (scene.lane->yOf (40.0f), 400.0f);
    EXPECT_FLOAT_EQ (scene.lane->valueAt (100.0f), 190.0f);
    EXPECT_FLOAT_EQ (scene.lane->yOf (260.0f), -40.0f); // outside the range: off the lane
    scene.setTempoState (lmv::sid::bpmViewRange, "-5,3"); // read as 0..20
    EXPECT_EQ (scene.lane->getViewLow(), 0);
    EXPECT_EQ (scene.lane->getViewHigh(), 20);
}

TEST_F (TempoLaneTest, JumpsAndRampsAreDrawnAsTheyReachTheirPoint)
{
    // Bar 3 pos 128 lies at x 340, between beat lines, 56.25 % of the way from bar 2 to bar 4.
    struct Case { const char* shape; float yOnLine; float yOffLine; };
    const Case cases[] = { { "J", 200.0f, 143.75f }, { "R", 143.75f, 200.0f } };
    for (const auto& c : cases)
    {
        scene.product.curve().clearPoints();
        scene.product.curve().putPoint (tempoPoint ("N", 2, 0, 100.0));
        scene.product.curve().putPoint (tempoPoint ("N", 4, 0, 150.0, c.shape));
        const auto image = snapshot();
        EXPECT_TRUE (ov::test::near (image.getPixelAt (340, (int) c.yOnLine), curveColour, 40)) << c.shape;
        EXPECT_FALSE (ov::test::near (image.getPixelAt (340, (int) c.yOffLine), curveColour, 40)) << c.shape;
        // The area under the curve is tinted, the area above it is not.
        EXPECT_TRUE (ov::test::near (image.getPixelAt (350, 300), background.overlaidWith (curveColour.withAlpha ((juce::uint8) 0x33)), 6)) << c.shape;
        EXPECT_TRUE (ov::test::near (image.getPixelAt (350, 60), background, 6)) << c.shape;
    }
}

TEST_F (TempoLaneTest, AnEmptyCurveIsALevelLineAndAMutedMarkLeavesItAlone)
{
    scene.product.curve().setStartLevel (100.0);
    scene.product.curve().putPoint (tempoPoint ("M", 3, 0, 150.0, "J", "M", "3,0"));
    const auto image = snapshot();
    for (int x : { 20, 330, 1200 })
        EXPECT_TRUE (ov::test::near (image.getPixelAt (x, 200), curveColour, 40)) << x;
    EXPECT_FALSE (ov::test::near (image.getPixelAt (322, 100), curveColour, 40)); // no marker at the mark's level
    // Past the score's end (8 bars, 1280 px) the lane is darkened.
    EXPECT_TRUE (ov::test::near (image.getPixelAt (1400, 40), background.overlaidWith (juce::Colour (0xCC000000)), 6));
}

TEST_F (TempoLaneTest, LabelsSitAboveRisingNodesAndNeverOverlap)
{
    scene.product.curve().setStartLevel (60.0);
    scene.product.curve().putPoint (tempoPoint ("N", 3, 0, 120.0)); // rises: label above, x 300..340
    scene.product.curve().putPoint (tempoPoint ("N", 5, 0, 80.0));  // falls: label at the node, x 620..660
    scene.product.curve().putPoint (tempoPoint ("N", 5, 64, 80.0)); // 10 px on: would overlap, not drawn
    const auto image = snapshot();
    ov::test::writeSnapshot (image, "tempo-lane-labels.png");
    EXPECT_TRUE (hasInk (image, { 2, 258, 30, 20 }, labelColour));      // the first label, at the start tempo
    EXPECT_TRUE (hasInk (image, { 305, 130, 30, 30 }, labelColour));    // y of 120 is 160: above it
    EXPECT_FALSE (hasInk (image, { 305, 163, 30, 30 }, labelColour));
    EXPECT_TRUE (hasInk (image, { 625, 242, 20, 30 }, labelColour));    // y of 80 is 240: at it
    EXPECT_FALSE (hasInk (image, { 652, 242, 16, 30 }, labelColour));   // where only the third label's text would be
}

TEST_F (TempoLaneTest, MarkBoxesFollowTheMarksOfTheCurve)
{
    auto tempoText = tempoPoint ("M", 2, 0, 100.0, "J", "P", "2,0");
    auto ritardando = tempoPoint ("M", 3, 0, 100.0, "J", "P", "4,0");
    scene.product.curve().putPoint (tempoText);
    scene.product.curve().putPoint (ritardando);
    scene.product.curve().putPoint (tempoPoint ("N", 5, 0, 100.0));
    const auto& boxes = scene.lane->getMarkElems();
    ASSERT_EQ (boxes.size(), 2u);
    EXPECT_FLOAT_EQ (boxes[0]->getBounds().getWidth(), 100.0f); // no span
    EXPECT_FLOAT_EQ (boxes[1]->getBounds().getWidth(), 160.0f); // 1024 ticks at 0.15625 px
    EXPECT_EQ (boxes[1]->getTypeName(), "TempoMarkElem");
    EXPECT_TRUE (scene.lane->findMarkElemAt (330.0f, 205.0f).has_value());
    EXPECT_FALSE (scene.lane->findMarkElemAt (330.0f, 230.0f).has_value());

    scene.product.curve().removePoint (tempoText);
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0]->getPoint(), ritardando);

    // A fetch empties the curve and fills it again, which rebuilds the boxes.
    scene.product.curve().clearPoints();
    EXPECT_TRUE (boxes.empty());
    EXPECT_TRUE (scene.lane->getElems().empty());

    // A lane built over a curve that already holds marks, muted ones too, has their boxes at once.
    scene.product.curve().putPoint (tempoPoint ("M", 2, 0, 100.0, "J", "M", "2,0"));
    lmv::TempoLane second (scene.product.curve().getTree(), scene.product.tempoState().getTree(), scene.laneContext);
    EXPECT_EQ (second.getMarkElems().size(), 1u);
}

TEST_F (TempoLaneTest, AMutedMarkBoxIsHalfTransparent)
{
    auto mark = tempoPoint ("M", 3, 0, 100.0, "J", "P", "3,0");
    mark.setProperty (lmv::sid::label, "q=100", nullptr);
    scene.product.curve().putPoint (mark);
    const juce::Colour brown (0xFF432918);
    const auto opaque = snapshot().getPixelAt (320, 210); // the box's left border
    mark.setProperty (lmv::sid::muted, "M", nullptr);
    const auto faded = snapshot().getPixelAt (320, 210);
    EXPECT_TRUE (ov::test::near (opaque, brown, 30)) << std::hex << opaque.getARGB();
    EXPECT_FALSE (ov::test::near (faded, brown, 30)) << std::hex << faded.getARGB();
}
} // namespace

namespace
{
// The whole of a large score in view (400 bars on 1600 pixels, four a bar): points crowd every
// pixel column, and each column is drawn once over the span of its points.
struct WholeScoreTempoLane : ::testing::Test
{
    static constexpr int bars = 400;
    ov::test::RecordingSender sender;
    ov::test::TempoScene scene { sender, bars };
};

TEST_F (WholeScoreTempoLane, CrowdedColumnsSpanTheirPointsTempos)
{
    auto curve = scene.product.curve();
    curve.setStartLevel (100.0);
    auto core = curve.getCore();
    for (int bar = 1; bar <= bars; ++bar)
        for (int i = 0; i < 8; ++i)
            core.appendChild (tempoPoint ("N", bar, i * 128, i % 2 == 0 ? 60.0 : 140.0, i % 3 == 0 ? "R" : "J"), nullptr);
    scene.laneContext.cameraState.setProperty (lmv::sid::zoomX, 1600.0f / (float) (bars * 1024), nullptr);
    const auto image = scene.lane->createComponentSnapshot (scene.lane->getLocalBounds());
    ov::test::writeSnapshot (image, "tempo-lane-whole-score.png");

    // Columns of every bar, a pixel after its start, hold points at 60 and 140 BPM: the column is
    // ink from one to the other; well above 140 only the lane's grid shows.
    for (int bar : { 20, 200, 390 })
    {
        const int x = (bar - 1) * 4 + 1;
        for (float bpm : { 70.0f, 100.0f, 130.0f })
            EXPECT_TRUE (ov::test::near (image.getPixelAt (x, (int) scene.lane->yOf (bpm)), curveColour, 40)) << bar << " " << bpm;
        EXPECT_FALSE (ov::test::near (image.getPixelAt (x, (int) scene.lane->yOf (190.0f)), curveColour, 40)) << bar;
    }
}

TEST_F (WholeScoreTempoLane, TintLiesOnceUnderCrowdedColumnsAndTheRampLeavingThem)
{
    // Crowded bars 1 to 100 end on 140 BPM; a lone point at bar 300 ramps to 100 and the level runs
    // on to the right. Each probe is compared with the lane painted with nothing above its bottom:
    // the tint over it once where the tint lies, nothing where it does not.
    auto curve = scene.product.curve();
    curve.setStartLevel (0.0);
    scene.laneContext.cameraState.setProperty (lmv::sid::zoomX, 1600.0f / (float) (bars * 1024), nullptr);
    const auto empty = scene.lane->createComponentSnapshot (scene.lane->getLocalBounds());
    auto core = curve.getCore();
    for (int bar = 1; bar <= 100; ++bar)
        for (int i = 0; i < 8; ++i)
            core.appendChild (tempoPoint ("N", bar, i * 128, i % 2 == 0 ? 60.0 : 140.0, i % 3 == 0 ? "R" : "J"), nullptr);
    core.appendChild (tempoPoint ("N", 300, 0, 100.0, "R"), nullptr);
    const auto image = scene.lane->createComponentSnapshot (scene.lane->getLocalBounds());

    const auto x = [] (int bar) { return (bar - 1) * 4 + 1; };
    const struct { int x, y; bool tinted; const char* where; } probes[] = {
        { x (50), 360, true, "under a crowded column" },
        { x (101), 360, true, "just after the crowded columns" },
        { x (101) + 1, 360, true, "two pixels after the crowded columns" },
        { x (200), 250, true, "under the ramp" },
        { x (200), 80, false, "above the ramp" },
        { x (350), 300, true, "under the level after the lone point" },
        { x (350), 150, false, "above the level after the lone point" },
    };
    for (const auto& p : probes)
    {
        const auto under = empty.getPixelAt (p.x, p.y);
        const auto expected = p.tinted ? under.overlaidWith (curveColour.withAlpha ((juce::uint8) 0x33)) : under;
        EXPECT_TRUE (ov::test::near (image.getPixelAt (p.x, p.y), expected, 3))
            << p.where << ": " << std::hex << image.getPixelAt (p.x, p.y).getARGB() << " against " << expected.getARGB();
    }
}
} // namespace
