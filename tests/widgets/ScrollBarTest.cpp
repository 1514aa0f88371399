/*
 * Checks the scroll bar and its arrow buttons, from thumb geometry and painting to dragging,
 * binding and auto-repeat. The bar reports a wanted position through onScroll and a bound setter,
 * and moves only when its owner or a bound property gives it a new one. Most tests call the mouse
 * and timer handlers directly and compare the recorded reports in order; a few go through the real
 * window or message loop. The button tests replace the clock, so that hold times need no waiting.
 */
#include "ui/ScrollBar.h"
#include "ui/ScrollModel.h"
#include "TestSupport.h"
#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
// A bar 140 px high: a 100 px track between the two 20 px buttons.
struct ScrollBarFixture : ::testing::Test
{
    ui::ScrollBar bar;
    std::vector<std::string> calls;

    ScrollBarFixture()
    {
        bar.setBounds (0, 0, 20, 140);
        // Positions are cut to whole numbers, and the prefix tells this callback from the setter,
        // so one list shows both the values and their order.
        bar.onScroll = [this] (float p) { calls.push_back ("scroll " + std::to_string ((int) p)); };
    }

    // Binds only a setter, with an empty tree and no getter. Tests that skip this call see
    // "scroll" entries alone.
    void setSetter()
    {
        bar.bindTo ({}, {}, nullptr, [this] (float p) { calls.push_back ("set " + std::to_string ((int) p)); });
    }

    // The position goes in before the lengths that define its range, so the bar must still hold it
    // once the range is complete. None of these three calls adds a report to the list.
    void setState (float total, float visible, float position)
    {
        bar.setPosition (position);
        bar.setVisibleLength (visible);
        bar.setTotal (total);
    }
};

struct ThumbCase
{
    float total, visible, position;
    int thumbY, thumbLength;

    friend std::ostream& operator<< (std::ostream& os, const ThumbCase& c)
    {
        return os << "total " << c.total << " visible " << c.visible << " position " << c.position;
    }
};

class ThumbGeometry : public ScrollBarFixture, public ::testing::WithParamInterface<ThumbCase> {};

TEST_P (ThumbGeometry, LengthAndPlacementFollowTheRange)
{
    const auto& c = GetParam();
    setState (c.total, c.visible, c.position);
    EXPECT_EQ (bar.getThumb().getBounds(), juce::Rectangle<int> (0, c.thumbY, 20, c.thumbLength));
}

// Length is track times visible over total, and the top moves through what is left of the track.
// For 200, 100, 50 the length is 100 * 100 / 200 = 50, the last position is 100, and the top is 20
// + 50 * 50 / 100 = 45. For 1000 and 10 the length of 1 is raised to 20, which leaves 80 px of
// travel and puts the end at 100.
INSTANTIATE_TEST_SUITE_P (Cases, ThumbGeometry, ::testing::Values (
    ThumbCase { 200, 100, 0, 20, 50 },     // half the content visible: half the track
    ThumbCase { 200, 100, 50, 45, 50 },
    ThumbCase { 200, 100, 100, 70, 50 },   // at the end the thumb touches the down button
    ThumbCase { 1000, 10, 0, 20, 20 },     // never shorter than 20 px
    ThumbCase { 1000, 10, 990, 100, 20 },
    ThumbCase { 100, 100, 0, 20, 100 },    // everything visible: the thumb fills the track
    ThumbCase { 50, 100, 0, 20, 100 },     // content shorter than the view
    ThumbCase { 0, 100, 0, 20, 20 },       // no content at all
    ThumbCase { 300, 100, 33.3f, 31, 33 })); // cut toward zero, not rounded

// A step of 2 means 50 units. From 40, up gives -10, held at 0, and down gives 90. Both start from
// 40 because the first report did not move the bar.
TEST_F (ScrollBarFixture, ArrowsReportAStepOf25WithoutMovingTheBar)
{
    setSetter();
    setState (1000, 100, 40);
    bar.setStep (2);

    bar.scrollUp();
    bar.scrollDown();
    // Up reports the setter first, down the callback first.
    EXPECT_EQ (calls, (std::vector<std::string> { "set 0", "scroll 0", "scroll 90", "set 90" }));
    EXPECT_FLOAT_EQ (bar.position, 40.0f);
}

// The last position is 1000 - 100 = 900, so 890 + 25 is reported as 900, and 10 - 25 as 0.
TEST_F (ScrollBarFixture, ArrowsStopAtTheEnds)
{
    setState (1000, 100, 890);
    bar.scrollDown();
    setState (1000, 100, 10);
    bar.scrollUp();
    EXPECT_EQ (calls, (std::vector<std::string> { "scroll 900", "scroll 0" }));
}

// With total equal to visible the range is empty, yet each arrow still reports once, with 0.
TEST_F (ScrollBarFixture, ArrowsReportZeroWhenEverythingIsVisible)
{
    setState (100, 100, 0);
    bar.scrollDown();
    bar.scrollUp();
    EXPECT_EQ (calls, (std::vector<std::string> { "scroll 0", "scroll 0" }));
}

TEST_F (ScrollBarFixture, ArrowButtonsAreWiredToTheBar)
{
    setState (1000, 100, 100);
    bar.getDownButton().mouseDown (ov::test::mouseEventAt (bar.getDownButton(), { 10, 10 }));
    // Each press is released again, because a held button keeps its repeat timer running.
    bar.getDownButton().mouseUp (ov::test::mouseEventAt (bar.getDownButton(), { 10, 10 }));
    bar.getUpButton().mouseDown (ov::test::mouseEventAt (bar.getUpButton(), { 10, 10 }));
    bar.getUpButton().mouseUp (ov::test::mouseEventAt (bar.getUpButton(), { 10, 10 }));
    // Both values are counted from 100, one default step of 25 each way, since nothing here feeds
    // the report back to the bar.
    EXPECT_EQ (calls, (std::vector<std::string> { "scroll 125", "scroll 75" }));
    EXPECT_EQ (bar.getUpButton().getBounds(), juce::Rectangle<int> (0, 0, 20, 20));
    EXPECT_EQ (bar.getDownButton().getBounds(), juce::Rectangle<int> (0, 120, 20, 20));
}

struct DragCase
{
    float pointerY; // in bar coordinates; the thumb was pressed 10 px below its top
    int reported;

    friend std::ostream& operator<< (std::ostream& os, const DragCase& c) { return os << "pointer y " << c.pointerY; }
};

class ThumbDrag : public ScrollBarFixture, public ::testing::WithParamInterface<DragCase> {};

// The grip offset of 10 px is kept during the drag. A pointer at 55 puts the thumb top at 45,
// which is 25 px into 50 px of travel, so position 50 of 100 is reported. The callback comes
// before the setter, as for the down arrow.
TEST_P (ThumbDrag, ReportsThePositionUnderThePointer)
{
    setSetter();
    setState (200, 100, 0); // thumb 50 px, travel 50 px, range 100
    auto& thumb = bar.getThumb();
    const juce::Point<float> press { 5, 10 };
    bar.mouseDown (ov::test::mouseEventAt (thumb, press));
    // Mouse events carry coordinates relative to their component, so the bar coordinate is shifted
    // by the thumb's own top.
    const juce::Point<float> pointer { 5, GetParam().pointerY - (float) thumb.getY() };
    bar.mouseDrag (ov::test::mouseEventAt (thumb, pointer, press, true));

    const auto expected = std::to_string (GetParam().reported);
    EXPECT_EQ (calls, (std::vector<std::string> { "scroll " + expected, "set " + expected }));
}

INSTANTIATE_TEST_SUITE_P (Cases, ThumbDrag, ::testing::Values (
    DragCase { 30, 0 },      // thumb top at the track's start
    DragCase { 55, 50 },     // thumb top half-way along its travel
    DragCase { 80, 100 },    // thumb top at the end of its travel
    DragCase { -500, 0 },    // dragged far above: the minimum
    DragCase { 900, 100 })); // dragged far below: the maximum

// The thumb covers 20 to 40 here, so a press at 100 lies on bare track. The events also name the
// bar, not the thumb, as their component.
TEST_F (ScrollBarFixture, PressesOnTheTrackDoNotPage)
{
    setState (1000, 100, 0);
    bar.mouseDown (ov::test::mouseEventAt (bar, { 10, 100 }));
    bar.mouseDrag (ov::test::mouseEventAt (bar, { 10, 120 }, { 10, 100 }, true));
    EXPECT_TRUE (calls.empty());
}

// Sends input through the native window, so hit testing and the passing of thumb events to the bar
// are covered too. The bar sits at the window's origin, so window and bar coordinates agree, and
// 25 px of movement gives 50.
TEST_F (ScrollBarFixture, ThumbDragThroughTheFrameworkReachesTheBar)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";

    ov::test::TestWindow window ({ 100, 100, 40, 160 });
    window.addAndMakeVisible (bar);
    setState (200, 100, 0);

    ov::test::sendMouse (window, { 5, 30 }, true);  // 10 px into the thumb
    ov::test::sendMouse (window, { 5, 55 }, true);
    ov::test::sendMouse (window, { 5, 55 }, false);
    EXPECT_EQ (calls, (std::vector<std::string> { "scroll 50" }));
    // The bar belongs to the fixture and outlives the window, so it is detached before the window
    // goes.
    window.removeChildComponent (&bar);
}

TEST_F (ScrollBarFixture, BoundPropertyMovesTheThumb)
{
    const juce::Identifier scroll ("scroll");
    juce::ValueTree tree ("STATE");
    tree.setProperty (scroll, 50.0f, nullptr);
    setState (200, 100, 0);

    // Binding reads the current value at once, which is why the bar already stands at 50 before
    // the property changes.
    bar.bindTo (tree, scroll, [&] { return (float) tree[scroll]; }, [&] (float p) { tree.setProperty (scroll, p, nullptr); });
    EXPECT_FLOAT_EQ (bar.position, 50.0f);
    EXPECT_EQ (bar.getThumb().getY(), 45);

    tree.setProperty (scroll, 100.0f, nullptr);
    EXPECT_EQ (bar.getThumb().getY(), 70);

    // A change to another property must leave the position alone.
    tree.setProperty ("other", 1, nullptr);
    EXPECT_FLOAT_EQ (bar.position, 100.0f);

    // An arrow writes through the setter, and the tree's notification moves the bar.
    bar.scrollUp();
    EXPECT_FLOAT_EQ ((float) tree[scroll], 75.0f);
    EXPECT_FLOAT_EQ (bar.position, 75.0f);
}

// The wiring of the list panels: the bar reports, the model clamps and notifies, the bar follows.
TEST_F (ScrollBarFixture, RoundTripThroughTheModelMovesTheThumb)
{
    ScrollModel model;
    // Replaces the recording callback of the fixture, so nothing is added to the call list in this
    // test.
    bar.onScroll = [&] (float p) { model.setPosition (p); };
    model.onChange = [&] (float p, float view, float content)
    {
        // The bar's setters do not call onScroll, so following the model does not start another
        // round.
        bar.setPosition (p);
        bar.setVisibleLength (view);
        bar.setTotal (content);
    };
    model.setContentLength (200);
    model.setViewLength (100);
    EXPECT_EQ (bar.getThumb().getBounds(), juce::Rectangle<int> (0, 20, 20, 50));

    bar.scrollDown();
    EXPECT_FLOAT_EQ (model.getPosition(), 25.0f);
    // Position 25 of 100 puts the top at 20 + 12.5 = 32.5, cut to 32.
    EXPECT_EQ (bar.getThumb().getY(), 32);

    // Three of these steps reach 100; the fourth has no room left and is held there.
    bar.scrollDown();
    bar.scrollDown();
    bar.scrollDown();
    bar.scrollDown();
    EXPECT_FLOAT_EQ (model.getPosition(), 100.0f);
    EXPECT_EQ (bar.getThumb().getY(), 70);

    model.setContentLength (150); // fewer rows: the position and thumb are pulled back
    EXPECT_FLOAT_EQ (bar.position, 50.0f);
    // The length is 100 * 100 / 150 = 66.67, cut to 66. The top uses the uncut length: 20 + 33.33
    // is cut to 53. Taking 66 off the track first would give 54.
    EXPECT_EQ (bar.getThumb().getBounds(), juce::Rectangle<int> (0, 53, 20, 66));
}

TEST_F (ScrollBarFixture, RangeKeepsThePosition)
{
    bar.setPosition (30);
    bar.setRange (500, 50);
    EXPECT_FLOAT_EQ (bar.position, 30.0f);
    EXPECT_FLOAT_EQ (bar.minimum, 0.0f);
    EXPECT_FLOAT_EQ (bar.maximum, 450.0f);
    EXPECT_FLOAT_EQ (bar.clampPosition (-1), 0.0f);
    EXPECT_FLOAT_EQ (bar.clampPosition (451), 450.0f);
}

// The thumb starts at 53 for this state, so the probe at y 30 hits bare track. The thumb is probed
// relative to its own top, so that probe follows the geometry.
TEST_F (ScrollBarFixture, SnapshotShowsTrackThumbAndArrows)
{
    setState (300, 100, 100);
    const auto image = ov::test::snapshot (bar, "scrollbar");
    EXPECT_EQ (image.getPixelAt (10, 30), juce::Colour (0xff333333));                  // track above the thumb
    EXPECT_EQ (image.getPixelAt (6, bar.getThumb().getY() + 3), juce::Colour (0xff666666)); // thumb body
    EXPECT_EQ (image.getPixelAt (10, 10), juce::Colour (0xffdddddd));                  // up arrow
    EXPECT_EQ (image.getPixelAt (10, 130), juce::Colour (0xffdddddd));                 // down arrow
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff666666));                    // button outline

    bar.getThumb().mouseEnter (ov::test::mouseEventAt (bar.getThumb(), { 5, 5 }));
    const auto hovered = ov::test::snapshot (bar, "scrollbar_thumb_hover");
    EXPECT_EQ (hovered.getPixelAt (6, bar.getThumb().getY() + 3), juce::Colour (0xff666666).brighter (0.4f));
}

struct ArrowCase
{
    bool vertical, up;
    juce::Point<float> tip;

    friend std::ostream& operator<< (std::ostream& os, const ArrowCase& c)
    {
        return os << (c.vertical ? "vertical " : "horizontal ") << (c.up ? "up" : "down");
    }
};

class ArrowShape : public ::testing::TestWithParam<ArrowCase> {};

// The box is 16 px across and 12 px along the pointing direction, and the tip lies 8 px from the
// centre. The area check holds for both orientations, as the sides only swap.
TEST_P (ArrowShape, PointsTheRightWay)
{
    // 20 x 20 button: centre (10, 10), size 8.
    const auto path = ui::ScrollBarButton::arrowPath ({ 0, 0, 20, 20 }, GetParam().vertical, GetParam().up);
    const auto box = path.getBounds();
    const auto tip = GetParam().tip;
    // A JUCE rectangle does not contain points on its right and bottom edges, so without the small
    // margin the tips at 18 would count as outside.
    EXPECT_TRUE (box.expanded (0.01f).contains (tip)) << box.toString();
    EXPECT_FLOAT_EQ (box.getWidth() * box.getHeight(), 16.0f * 12.0f);
    // The point halfway between centre and tip must be inside the shape, for the first case (10,
    // 6).
    EXPECT_TRUE (path.contains (juce::Point<float> (10, 10) + (tip - juce::Point<float> (10, 10)) * 0.5f));
}

INSTANTIATE_TEST_SUITE_P (Cases, ArrowShape, ::testing::Values (
    ArrowCase { true, true, { 10, 2 } },
    ArrowCase { true, false, { 10, 18 } },
    ArrowCase { false, true, { 2, 10 } },
    ArrowCase { false, false, { 18, 10 } }));

// Auto-repeat with a clock the test moves by hand.
struct AutoRepeat : ::testing::Test
{
    ui::ScrollBarButton button;
    // tickAt counts from this same 10000, so it fits only presses made while the clock still has
    // its starting value.
    juce::uint32 now = 10000;
    int clicks = 0;

    AutoRepeat()
    {
        button.setBounds (0, 0, 20, 20);
        button.clock = [this] { return now; };
        button.onClick = [this] { ++clicks; };
    }

    void press() { button.mouseDown (ov::test::mouseEventAt (button, { 10, 10 })); }
    void release() { button.mouseUp (ov::test::mouseEventAt (button, { 10, 10 })); }
    // Sets the clock and calls the timer handler by hand. The real timer cannot tick in between,
    // because the test does not run the message loop.
    void tickAt (juce::uint32 elapsed)
    {
        now = 10000 + elapsed;
        button.timerCallback();
    }
};

// The press clicks at once, then ticks do nothing until exactly 500 ms have passed. From there
// each tick gives one click, however late it comes: the jump from 600 to 2000 adds one, not a
// backlog.
TEST_F (AutoRepeat, OneStepAtOnceThenEveryTickAfterHalfASecond)
{
    press();
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (button.isTimerRunning());
    EXPECT_EQ (button.getTimerInterval(), 50);

    const struct { juce::uint32 elapsed; int clicks; } ticks[] = {
        { 50, 1 }, { 250, 1 }, { 450, 1 }, { 499, 1 }, { 500, 2 }, { 550, 3 }, { 600, 4 }, { 2000, 5 }
    };
    for (const auto& t : ticks)
    {
        tickAt (t.elapsed);
        EXPECT_EQ (clicks, t.clicks) << "after " << t.elapsed << " ms";
    }

    release();
    EXPECT_FALSE (button.isTimerRunning());
}

// The first hold gives two clicks and the second press a third. At 20100 that press is only 100 ms
// old, so the tick stays silent; measured from the first press it would have clicked.
TEST_F (AutoRepeat, EachPressRestartsTheDelay)
{
    press();
    tickAt (600);
    release();
    now = 20000;
    press();
    EXPECT_EQ (clicks, 3);
    now = 20100;
    button.timerCallback();
    EXPECT_EQ (clicks, 3);
}

TEST_F (AutoRepeat, ClockWrapDoesNotRepeatEarly)
{
    now = 0xffffff00u;
    press();
    now = 0xffffff00u + 100u; // wraps past zero
    button.timerCallback();
    EXPECT_EQ (clicks, 1);
    // Only 256 ms remain before the 32-bit clock passes zero, so it now reads 344. Unsigned
    // subtraction of the press time still gives 600, which is past the delay.
    now = 0xffffff00u + 600u;
    button.timerCallback();
    EXPECT_EQ (clicks, 2);
    release();
}

TEST_F (AutoRepeat, FrameworkTimerDrivesTheRepeat)
{
    press();
    now += 600; // the hold is long past the delay; the next real tick repeats
    // At least two is enough, since more than one real tick may run before the condition is
    // checked.
    EXPECT_TRUE (ov::test::runUntil ([this] { return clicks >= 2; }));
    release();
    const auto afterRelease = clicks;
    // This wait spans three timer intervals, so a timer left running would show up as extra
    // clicks.
    ov::test::pumpFor (150);
    EXPECT_EQ (clicks, afterRelease);
}

TEST_F (AutoRepeat, ButtonWithoutCallbackIgnoresPresses)
{
    button.onClick = nullptr;
    press();
    EXPECT_FALSE (button.isTimerRunning());
}
} // namespace
