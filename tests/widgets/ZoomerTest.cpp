/*
 * Checks a zoom wheel from four sides: the mapping between angle and value, mouse drags, the
 * binding to a ValueTree property, and the painted pixels. The drag tests share a fixture whose
 * wheel starts at 1 in a range of 0.2 to 10 and is bound to a tree. Drags are made-up events
 * passed straight to the mouse handlers, and the results are read back from the wheel, the log of
 * onChange values and the tree. The paint tests render a wheel to an image and probe single
 * pixels.
 */
#include "ui/Zoomer.h"
#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

namespace
{
// The turn to either side of the centre: 0.4 pi is 72 degrees.
constexpr float turnRange = 0.4f * juce::MathConstants<float>::pi;

struct MappingCase
{
    float angle;  // in turn ranges
    float value;

    // GoogleTest prints a failing parameter through this operator, so the message names the angle
    // instead of raw bytes.
    friend std::ostream& operator<< (std::ostream& os, const MappingCase& c) { return os << "angle " << c.angle; }
};

// A zoom range 0.2 .. 1 .. 10: both halves get the same travel.
class ZoomerMapping : public ::testing::TestWithParam<MappingCase>
{
protected:
    gui::Zoomer wheel;
    void SetUp() override { wheel.setRange (0.2f, 10.0f, 1.0f); }
};

// Each half is linear on its own: half a range upwards gives 1 + 0.5 * 9 = 5.5, half a range
// downwards gives 1 - 0.5 * 0.8 = 0.6.
TEST_P (ZoomerMapping, AngleAndValueMapBothWays)
{
    const auto& c = GetParam();
    EXPECT_NEAR (wheel.valueForAngle (c.angle * turnRange), c.value, 1e-5f);

    // Beyond the ends the way back is lost: an angle of 2 ranges gives 10, and 10 maps back to 1
    // range. The return trip is therefore checked up to the ends, which are included.
    const bool insideRange = std::abs (c.angle) <= 1.0f;
    if (insideRange)
    {
        wheel.setValue (c.value);
        EXPECT_NEAR (wheel.getAngle(), c.angle * turnRange, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, ZoomerMapping, ::testing::Values (
    MappingCase { 0.0f, 1.0f },
    MappingCase { 1.0f, 10.0f },
    MappingCase { -1.0f, 0.2f },
    MappingCase { 0.5f, 5.5f },
    MappingCase { -0.5f, 0.6f },
    MappingCase { 0.1f, 1.9f },
    MappingCase { 2.0f, 10.0f },     // beyond the turn range: held at the ends
    MappingCase { -3.0f, 0.2f }));

TEST (Zoomer, ValuesAreClampedWhenShownButNotWhenReported)
{
    gui::Zoomer wheel;
    const juce::Identifier zoom ("zoom");
    juce::ValueTree tree ("STATE");
    wheel.bindTo (tree, zoom);
    std::optional<float> reported;
    wheel.onChange = [&] (float v) { reported = v; };

    // Without a setRange the default range applies, whose ends show up as 100 here and 0 below.
    // The raw 150 goes to the callback and the tree while the wheel itself holds 100.
    wheel.setValueNotifying (150.0f);
    EXPECT_FLOAT_EQ (wheel.getValue(), 100.0f);
    EXPECT_FLOAT_EQ (*reported, 150.0f);
    EXPECT_FLOAT_EQ ((float) tree[zoom], 150.0f);

    reported.reset();
    wheel.setValue (-5.0f);
    EXPECT_FLOAT_EQ (wheel.getValue(), 0.0f);
    EXPECT_FALSE (reported.has_value());
}

TEST (Zoomer, DegenerateRangeDoesNotDivideByZero)
{
    gui::Zoomer wheel;
    // Both halves have zero width, so dividing by either would give 0 / 0; the angle must come out
    // as 0, not NaN.
    wheel.setRange (1.0f, 1.0f, 1.0f);
    wheel.setValue (1.0f);
    EXPECT_FLOAT_EQ (wheel.getAngle(), 0.0f);
}

// A horizontal wheel 110 px wide: diameter 100.
struct ZoomerDrag : ::testing::Test
{
    gui::Zoomer wheel;
    juce::ValueTree tree { "STATE" };
    const juce::Identifier zoom { "zoom" };
    std::vector<float> reported;

    // The tree gets its value before the binding, which takes it over at once, and onChange is
    // attached last, so the log starts empty in each test.
    ZoomerDrag()
    {
        wheel.setRange (0.2f, 10.0f, 1.0f);
        wheel.setSize (110, 20);
        tree.setProperty (zoom, 1.0f, nullptr);
        wheel.bindTo (tree, zoom);
        wheel.onChange = [this] (float v) { reported.push_back (v); };
    }

    /** Pixels of drag that turn the wheel through the whole turn range. */
    float fullTravel() const { return turnRange * wheel.ridgeSpacing / wheel.getRidgeStep(); }

    // One press and one move, with no release. The move carries the press point as its down
    // position, and the turn starts from the angle the wheel holds at the press, so the value set
    // beforehand matters.
    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        wheel.mouseDown (ov::test::mouseEventAt (wheel, from));
        wheel.mouseDrag (ov::test::mouseEventAt (wheel, to, from, true));
    }
};

TEST_F (ZoomerDrag, LayoutFollowsTheSize)
{
    EXPECT_FLOAT_EQ (wheel.getDiameter(), 100.0f);
    EXPECT_FLOAT_EQ (wheel.getRidgeStep(), 2.0f * std::asin (0.08f));
    EXPECT_FLOAT_EQ (wheel.insetX, 4.0f);
    EXPECT_FLOAT_EQ (wheel.insetY, 1.0f);
}

TEST_F (ZoomerDrag, FullTravelReachesTheEndsAndStaysThere)
{
    // Rounded up to a whole pixel so that the drag passes the end: at a diameter of 100 the full
    // travel is about 62.8 px, which gives 63.
    const auto travel = std::ceil (fullTravel());
    const struct { float dx; float expected; } cases[] = {
        { travel, 10.0f }, { travel + 200, 10.0f }, { -travel, 0.2f }, { -travel - 200, 0.2f }, { 0, 1.0f },
    };
    for (const auto& c : cases)
    {
        // Without this reset a case would start from the end the previous one reached. The last
        // case shows that a drag of no distance still reports: the log ended in 0.2 before it and
        // must end in 1.
        wheel.setValue (1.0f);
        drag ({ 50, 10 }, { 50 + c.dx, 10 });
        EXPECT_FLOAT_EQ (wheel.getValue(), c.expected) << c.dx;
        EXPECT_FLOAT_EQ (reported.back(), c.expected);
        EXPECT_FLOAT_EQ ((float) tree[zoom], c.expected);
    }
}

TEST_F (ZoomerDrag, DragContinuesFromTheAngleAtThePress)
{
    wheel.setValue (5.5f); // half-way up
    // About 62.8 / 4 rounds to 16 px, which adds 0.32 rad to the 0.628 rad held at the press. The
    // sum, 0.949, stays short of the end at 1.257, so no clamping hides an error.
    const auto quarter = std::round (fullTravel() / 4.0f);
    drag ({ 50, 10 }, { 50 + quarter, 10 });
    const auto expectedAngle = 0.5f * turnRange + quarter * wheel.getRidgeStep() / wheel.ridgeSpacing;
    EXPECT_NEAR (wheel.getAngle(), expectedAngle, 1e-4f);
}

TEST_F (ZoomerDrag, DraggingFarOffTheWheelSnapsToTheCentre)
{
    // The wheel is 20 px high and the limit lies 20 px past either edge: y = -20 and y = 40 still
    // turn it, one pixel more snaps. The 30 px of sideways drag would otherwise give about 5.3, so
    // a report of exactly 1 means a snap.
    const struct { float y; bool snaps; } cases[] = { { -21, true }, { -20, false }, { 40, false }, { 41, true } };
    for (const auto& c : cases)
    {
        wheel.setValue (1.0f);
        drag ({ 50, 10 }, { 80, c.y });
        EXPECT_EQ (reported.back() == 1.0f, c.snaps) << c.y;
    }
}

TEST_F (ZoomerDrag, UpDownWheelTurnsWithVerticalDrags)
{
    wheel.setVertical (true);
    wheel.setSize (20, 110);
    const auto travel = std::ceil (fullTravel());
    // Screen y grows downwards, so a smaller y is an upward drag, and that raises the value.
    drag ({ 10, 60 }, { 10, 60 - travel }); // upwards
    EXPECT_FLOAT_EQ (wheel.getValue(), 10.0f);
    drag ({ 10, 60 }, { 25, 60 });          // sideways only: no turn
    EXPECT_FLOAT_EQ (wheel.getValue(), 10.0f);
    // This is 21 px past the left edge, one more than the limit; the drag to x = 25 above was just
    // 5 px past the right edge.
    drag ({ 10, 60 }, { -21, 60 });         // far beside the wheel
    EXPECT_FLOAT_EQ (wheel.getValue(), 1.0f);
}

TEST_F (ZoomerDrag, TreeChangesMoveTheWheelSilentlyAndDragsAreNotEchoed)
{
    tree.setProperty (zoom, 4.0f, nullptr);
    EXPECT_FLOAT_EQ (wheel.getValue(), 4.0f);
    EXPECT_TRUE (reported.empty());

    tree.setProperty (zoom, 50.0f, nullptr); // not clamped when it comes from the tree
    EXPECT_FLOAT_EQ (wheel.getValue(), 50.0f);

    // Another listener of the same tree hears the drag; the wheel does not hear itself.
    struct Counter : juce::ValueTree::Listener
    {
        int changes = 0;
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
    } counter;
    tree.addListener (&counter);
    // The tree still holds 50 and setValue does not write to it, so the single change counted
    // below is the drag's.
    wheel.setValue (1.0f);
    drag ({ 50, 10 }, { 60, 10 });
    EXPECT_EQ (counter.changes, 1);
    EXPECT_EQ (reported.size(), 1u);
    EXPECT_FLOAT_EQ ((float) tree[zoom], reported.back());
    // The tree outlives the local counter and keeps a plain pointer to it, so the counter must be
    // removed before it goes out of scope.
    tree.removeListener (&counter);
}

TEST_F (ZoomerDrag, RebindingListensToTheNewTreeOnly)
{
    juce::ValueTree second ("STATE");
    second.setProperty (zoom, 3.0f, nullptr);
    wheel.bindTo (second, zoom);
    EXPECT_FLOAT_EQ (wheel.getValue(), 3.0f);
    tree.setProperty (zoom, 7.0f, nullptr);
    EXPECT_FLOAT_EQ (wheel.getValue(), 3.0f);
    second.setProperty (zoom, 2.0f, nullptr);
    EXPECT_FLOAT_EQ (wheel.getValue(), 2.0f);
}

TEST (ZoomerPaint, MarkerIsGreenInTheMiddleAtTheCentreAndRedElsewhere)
{
    gui::Zoomer wheel;
    wheel.setRange (0.2f, 10.0f, 1.0f);
    wheel.setSize (110, 20);
    const juce::Colour green (0xff5eb273), red (0xffdd1111);

    wheel.setValue (1.0f);
    auto image = ov::test::snapshot (wheel, "zoomer_centre");
    EXPECT_EQ (image.getPixelAt (55, 10), green);
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff333333));
    EXPECT_EQ (image.getPixelAt (4, 10), juce::Colour (0xff111111)); // body outline

    wheel.setValue (5.5f);
    image = ov::test::snapshot (wheel, "zoomer_half_up");
    EXPECT_NE (image.getPixelAt (55, 10), green);
    // Half the turn range is 36 degrees, so the marker stands at 54 + 50 * 0.588, about 83, and
    // the probe reads 84.
    const auto markerX = juce::roundToInt (4.0f + 50.0f + 50.0f * std::sin (0.5f * turnRange));
    EXPECT_EQ (image.getPixelAt (markerX + 1, 10), red); // clear of the highlight line

    wheel.setVertical (true);
    wheel.setSize (20, 110);
    wheel.setValue (0.6f); // half-way down
    image = ov::test::snapshot (wheel, "zoomer_vertical_half_down");
    // Upright, a positive angle moves the marker towards smaller y, hence the minus sign. The
    // negative angle here puts it below the middle, again at about 83.
    const auto markerY = juce::roundToInt (4.0f + 50.0f - 50.0f * std::sin (-0.5f * turnRange));
    EXPECT_EQ (image.getPixelAt (10, markerY + 1), red);
}

// Below one ridge gap across, the ridge angle is undefined (and for a 1 or 2 px wheel negative,
// which would never end the ridge loop): such a wheel paints without ridges and does not turn.
// At exactly one gap (18 px) the ridges stand half a turn apart.
TEST (ZoomerPaint, NarrowWheelPaintsWithoutRidges)
{
    gui::Zoomer wheel;
    const struct { int width; float ridgeStep; } cases[] = {
        { 1, 0.0f }, { 2, 0.0f }, { 12, 0.0f }, { 17, 0.0f }, { 18, juce::MathConstants<float>::pi },
    };
    for (const auto& c : cases)
    {
        // One wheel goes through the sizes in turn, so the ridge angle has to follow each resize.
        // Getting an image back at all shows that the ridge loop ended.
        wheel.setSize (c.width, 20);
        EXPECT_FLOAT_EQ (wheel.getRidgeStep(), c.ridgeStep) << c.width;
        const auto image = wheel.createComponentSnapshot (wheel.getLocalBounds());
        EXPECT_EQ (image.getWidth(), c.width);
    }
}
} // namespace
