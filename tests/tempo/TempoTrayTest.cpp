// The tempo tray and its header controls: each writes its key of the tempo state and follows it.
#include "TempoFixture.h"

#include "products/lmv/curves/tempo/TempoTab.h"
#include "products/lmv/curves/tempo/TempoTray.h"
#include "products/lmv/editor/roll/ToolCursors.h"
#include "tests/ui/Render.h"

namespace
{
using ov::test::mouseOn;
using ov::test::tempoPoint;

// The tray, the product and the tests share one tempo state tree. A test either presses a control
// and reads the key it wrote, or sets the key and checks that the control follows. Most
// expectations are in pixels and hold only for the size set in the constructor. Detached trees
// stand in for the lane's camera and snap settings, while the tempo snapping comes from the
// product.
struct TempoTrayTest : ::testing::Test
{
    TempoTrayTest()
    {
        ov::test::addBars (product.score, 8);
        // Lays out the children. The pendulum's bounds, the lever's height and the snapshot's
        // sample points all depend on this size.
        tray.setSize (900, 260);
    }

    // Returns a handle to the shared tree, so setting a property on the result changes the
    // product's own state.
    juce::ValueTree state() { return product.tempoState().getTree(); }
    juce::String range() { return state()[lmv::sid::bpmViewRange].toString(); }
    lmv::Pendulum& pendulum() { return tray.getHeader().getPendulum(); }

    /** Presses a weight and drags it to a y of the pendulum. */
    void dragWeight (lmv::PendulumWeight& weight, float pendulumY)
    {
        // The press is 11 px below the weight's top, which is where its bpm level lies, so the
        // drag adds no offset of its own.
        const auto at = pendulum().getLocalPoint (&weight, juce::Point<float> (20.0f, 11.0f));
        weight.mouseDown (mouseOn (weight, { 20.0f, 11.0f }));
        // Turns the target into the weight's coordinates. With the weight's top at 50 the press is
        // at 61, so a target of 100 gives 11 + 100 - 61 = 50.
        weight.mouseDrag (mouseOn (weight, { 20.0f, 11.0f + pendulumY - at.y }));
    }

    ov::test::RecordingSender sender;
    // The tray is built from the product and the lane context, so both must be declared before it
    // and are destroyed after it.
    ov::test::TempoProduct product { sender };
    lmv::LaneContext laneContext { product.score, juce::ValueTree ("CAMERA_STATE"), juce::ValueTree ("SNAP_SETTINGS") };
    lmv::TempoTray tray { product.curve().getTree(), laneContext, product, product.tempoState() };
};

TEST_F (TempoTrayTest, PendulumWeightsMoveInTwentyBpmStepsAndKeepTheRangeOpen)
{
    ASSERT_EQ (pendulum().getBounds(), juce::Rectangle<int> (55, 5, 40, 190));
    struct Case { const char* before; bool high; float toBpm; const char* after; };
    // Ranges are written "low,high". The limits work on top of the 20 bpm steps: 195 would pass
    // the 180 allowed under a high end of 200, and 225 becomes 220 only because that weight
    // started above 200.
    const Case cases[] = {
        { "0,200", false, 67.0f, "60,200" },   // snapped to a step
        { "0,200", false, 195.0f, "180,200" }, // up to the high weight: stops 20 below it
        { "60,140", false, 150.0f, "120,140" },
        { "20,200", false, -40.0f, "0,200" },  // never below 0
        { "60,140", true, 40.0f, "60,80" },    // down to the low weight: stops 20 above it
        { "40,180", true, 240.0f, "40,200" },  // grabbed below 200: limited to 200
        { "40,260", true, 225.0f, "40,220" },  // grabbed above 200: may stay above
    };
    for (const auto& c : cases)
    {
        // Has to come before the drag: the weights move to the new range, and dragWeight measures
        // its path from where the weight stands.
        state().setProperty (lmv::sid::bpmViewRange, c.before, nullptr);
        auto& weight = c.high ? pendulum().getHighWeight() : pendulum().getLowWeight();
        dragWeight (weight, pendulum().yOf (c.toBpm));
        EXPECT_EQ (range(), c.after) << c.before << (c.high ? " high to " : " low to ") << c.toBpm;
    }
}

TEST_F (TempoTrayTest, AHighEndAbove200PinsItsWeightAtTheTopInTheOverRangeColour)
{
    state().setProperty (lmv::sid::bpmViewRange, "40,260", nullptr);
    auto& weight = pendulum().getHighWeight();
    // A weight's top is 11 px above its level, so this pins the level at y 12 however far the high
    // end goes beyond 200.
    EXPECT_EQ (weight.getY(), 1);
    const auto image = weight.createComponentSnapshot (weight.getLocalBounds());
    EXPECT_TRUE (ov::test::hasInk (image, image.getBounds(), juce::Colour (0xfff7d194)));
    // Only the state changes here, with no mouse involved, and both the position and the colour
    // must go back to normal.
    state().setProperty (lmv::sid::bpmViewRange, "40,180", nullptr);
    EXPECT_EQ (weight.getY(), (int) std::round (pendulum().yOf (180.0f) - 11.0f));
    const auto inRange = weight.createComponentSnapshot (weight.getLocalBounds());
    EXPECT_FALSE (ov::test::hasInk (inRange, inRange.getBounds(), juce::Colour (0xfff7d194)));
}

TEST_F (TempoTrayTest, SnapComboWritesAndFollowsTheSnapping)
{
    auto& combo = tray.getHeader().getSnapCombo();
    auto snapping = product.tempoState().getSnapping().getTree();
    EXPECT_EQ (combo.getSelectedId(), "64");
    combo.choose ("off");
    // "off" writes two keys, enabled and ticks, and choosing a number has to set both again.
    EXPECT_FALSE ((bool) snapping[lmv::sid::enabled]);
    EXPECT_EQ ((int) snapping[lmv::sid::ticks], 0);
    EXPECT_EQ (combo.getSelectedId(), "off");
    combo.choose ("64");
    EXPECT_TRUE ((bool) snapping[lmv::sid::enabled]);
    EXPECT_EQ ((int) snapping[lmv::sid::ticks], 64);
    // A change from outside the combo: the selection must follow the tree and not just the last
    // choice made by hand.
    snapping.setProperty (lmv::sid::ticks, 256, nullptr);
    EXPECT_EQ (combo.getSelectedId(), "256");
}

TEST_F (TempoTrayTest, SwitchLeverChompAndTabWriteTheirKeys)
{
    auto& header = tray.getHeader();
    auto& shape = header.getReachShapeSwitch();
    shape.mouseDown (mouseOn (shape, { 30.0f, 10.0f }));
    EXPECT_EQ (state()[lmv::sid::nodeReachShape].toString(), "R");
    EXPECT_EQ (shape.getIndex(), 1);
    shape.mouseDown (mouseOn (shape, { 20.0f, 10.0f })); // the middle counts as the left half
    EXPECT_EQ (state()[lmv::sid::nodeReachShape].toString(), "J");
    // A letter that is neither J nor R shows as the first position, the one for J.
    state().setProperty (lmv::sid::nodeReachShape, "X", nullptr);
    EXPECT_EQ (shape.getIndex(), 0);

    auto& lever = header.getToggleSizeKnob().getLever();
    ASSERT_EQ (lever.getHeight(), 75);
    struct Press { float y; const char* written; int shown; };
    // The 75 px are split into three parts of 25, and a boundary belongs to the lower part: 24 is
    // still T, 25 is M, 49 is still M and 50 is B.
    for (const auto& p : { Press { 10.0f, "T", 1 }, Press { 24.0f, "T", 1 }, Press { 25.0f, "M", 2 }, Press { 49.0f, "M", 2 },
                           Press { 50.0f, "B", 3 }, Press { 74.0f, "B", 3 } })
    {
        lever.mouseDown (mouseOn (lever, { 20.0f, p.y }));
        EXPECT_EQ (state()[lmv::sid::togglePosition].toString(), p.written) << p.y;
        EXPECT_EQ (header.getToggleSizeKnob().getPosition(), p.shown) << p.y;
    }
    // The last press left B, so reading M proves that the drag itself wrote the key.
    lever.mouseDrag (mouseOn (lever, { 20.0f, 30.0f })); // a drag throws it the same way
    EXPECT_EQ (state()[lmv::sid::togglePosition].toString(), "M");

    auto& chomp = header.getChompBtn();
    EXPECT_TRUE (chomp.isOn());
    EXPECT_EQ (tray.getTool().cursorKind(), lmv::notchedPencilCursor);
    chomp.mouseDown (mouseOn (chomp, { 5.0f, 5.0f }));
    EXPECT_FALSE ((bool) state()[lmv::sid::chompMode]);
    EXPECT_FALSE (chomp.isOn());
    // The test only pressed the button; the tool picks up the change through the shared state.
    EXPECT_EQ (tray.getTool().cursorKind(), lmv::blackPencilCursor);

    lmv::TempoTab tab (state());
    // The tab works as a toggle: it clears its own value, and replaces an empty or foreign one
    // with it.
    for (const auto& [before, after] : { std::pair { "", "showTempo" }, { "showTempo", "" }, { "other", "showTempo" } })
    {
        state().setProperty (lmv::sid::show, before, nullptr);
        tab.mouseDown (mouseOn (tab, { 5.0f, 5.0f }));
        EXPECT_EQ (state()[lmv::sid::show].toString(), after) << before;
    }
}

TEST_F (TempoTrayTest, LoadingCoverSitsInFrontAndTakesTheClicks)
{
    // JUCE's getComponentAt finds nothing in a component that is not visible.
    tray.setVisible (true);
    auto coverAt = [this] (int x, int y) { return dynamic_cast<lmv::TempoCurveLoadingOverlay*> (tray.getComponentAt (x, y)) != nullptr; };
    tray.setLoading (false); // nothing to hide yet
    EXPECT_FALSE (tray.isLoading());
    tray.setLoading (true);
    ASSERT_TRUE (tray.isLoading());
    EXPECT_TRUE (coverAt (400, 100));
    EXPECT_TRUE (coverAt (30, 30)); // over the header's controls too
    tray.setSize (1000, 300);
    // This point lies outside the former 900 by 260, so the cover must have grown with the tray.
    EXPECT_TRUE (coverAt (990, 290));
    tray.setLoading (false);
    EXPECT_FALSE (tray.isLoading());
    EXPECT_EQ (tray.getComponentAt (400, 100), &tray.getLane());
}

TEST_F (TempoTrayTest, Snapshot)
{
    // A copy of the curve object, but its points still reach the tray, because both work on the
    // same tree.
    auto curve = product.curve();
    curve.setStartLevel (90.0);
    auto text = tempoPoint ("M", 1, 0, 90.0, "J", "P", "1,0");
    text.setProperty (lmv::sid::label, "Allegro q=90", nullptr);
    curve.putPoint (text);
    curve.putPoint (tempoPoint ("N", 2, 0, 120.0));
    curve.putPoint (tempoPoint ("N", 3, 0, 150.0, "R"));
    auto muted = tempoPoint ("M", 3, 512, 60.0, "J", "M", "3,512");
    muted.setProperty (lmv::sid::label, "q=60", nullptr);
    curve.putPoint (muted);
    auto rit = tempoPoint ("M", 4, 0, 150.0, "J", "P", "5,0");
    rit.setProperty (lmv::sid::label, "rit.", nullptr);
    curve.putPoint (rit);
    // Steps down through 135, 120 and 105 at positions 256, 512 and 768, leading from 150 to the
    // closing 100.
    for (int i = 1; i <= 3; ++i)
        curve.putPoint (tempoPoint ("P", 4, i * 256, 150.0 - 15 * i, "R"));
    curve.putPoint (tempoPoint ("N", 5, 0, 100.0, "J"));

    const auto image = tray.createComponentSnapshot (tray.getLocalBounds());
    ov::test::writeSnapshot (image, "tempo-tray.png");
    // Comes after the first image is taken, so that one shows the tray without its cover and the
    // two can be compared.
    tray.setLoading (true);
    const auto loading = tray.createComponentSnapshot (tray.getLocalBounds());
    ov::test::writeSnapshot (loading, "tempo-tray-loading.png");

    // Under the curve the lane is filled, a shade darker than the paper above it: under the
    // opening 90, the 150 plateau and the closing 100 (the lane shows 0 to 200 bpm).
    const auto level = [] (juce::Colour c) { return c.getRed() + c.getGreen() + c.getBlue(); };
    // The plateau at 150 is higher on screen, so its pair of sample points is higher than the
    // other two.
    const struct { int x, under, above; } columns[] = { { 150, 200, 100 }, { 500, 100, 40 }, { 800, 200, 100 } };
    // Levels add up three channels, so the margin of 24 means about 8 per channel, enough to tell
    // a real fill from small drawing differences.
    for (const auto& c : columns)
        EXPECT_LT (level (image.getPixelAt (c.x, c.under)) + 24, level (image.getPixelAt (c.x, c.above)))
            << "x " << c.x << ": " << image.getPixelAt (c.x, c.under).toDisplayString (true) << " under, "
            << image.getPixelAt (c.x, c.above).toDisplayString (true) << " above";

    // The curve is drawn in a strong orange across the plateau, between y 55 and 75 at x 500.
    const auto orangeIn = [&image] (int x, int fromY, int toY)
    {
        // One matching pixel in the column is enough. Red must exceed green by more than 50, which
        // rules out greys, and the scan below the line also requires that the fill does not pass
        // as orange.
        for (int y = fromY; y <= toY; ++y)
            if (const auto c = image.getPixelAt (x, y); c.getRed() > 180 && c.getRed() > c.getGreen() + 50 && c.getBlue() < 80)
                return true;
        return false;
    };
    EXPECT_TRUE (orangeIn (500, 55, 75));
    EXPECT_FALSE (orangeIn (500, 90, 250)) << "nothing of the line below it";

    // A mark's label sits on a light box over the fill.
    EXPECT_GT (level (image.getPixelAt (190, 147)), level (image.getPixelAt (190, 200)) + 48);

    // The loading cover hides the lane and the header's controls.
    for (const auto& at : { juce::Point<int> (500, 100), juce::Point<int> (150, 200), juce::Point<int> (30, 30) })
        EXPECT_NE (loading.getPixelAt (at.x, at.y), image.getPixelAt (at.x, at.y)) << at.toString();
}
} // namespace
