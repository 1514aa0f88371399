/*
 * Checks that a check box is a pure view of its owner's state. A click works out the next state
 * and passes it to onChange, but the box keeps showing the old one until the owner calls setState.
 * The parameterised test covers that for the three states, and the others cover the defaults and
 * the painted pixels.
 */
#include "ui/CheckBox.h"
#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace
{
using State = ui::CheckBox::State;

struct ToggleCase
{
    State shown, reported;

    // googletest prints the parameter with this operator, so a failing case names its state
    // instead of showing raw bytes.
    friend std::ostream& operator<< (std::ostream& os, const ToggleCase& c) { return os << "state " << (int) c.shown; }
};

class CheckBoxToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P (CheckBoxToggle, ClickReportsTheToggledStateAndLeavesTheBoxAlone)
{
    ui::CheckBox box;
    box.setSize (16, 16);
    box.setState (GetParam().shown);
    // An optional tells "never called" apart from a report of Ticked, whose numeric value is 0.
    std::optional<State> reported;
    box.onChange = [&] (State s) { reported = s; };

    box.mouseDown (ov::test::mouseEventAt (box, { 8, 8 }));
    ASSERT_TRUE (reported.has_value());
    EXPECT_EQ (*reported, GetParam().reported);
    EXPECT_EQ (box.getState(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P (Cases, CheckBoxToggle, ::testing::Values (
    ToggleCase { State::Ticked, State::Unticked },
    ToggleCase { State::Unticked, State::Ticked },
    ToggleCase { State::Mixed, State::Ticked }));

TEST (CheckBox, StartsUntickedAndToggleWithoutCallbackIsHarmless)
{
    ui::CheckBox box;
    EXPECT_EQ (box.getState(), State::Unticked);
    box.toggle();
    EXPECT_EQ (box.getState(), State::Unticked);
    // Pins the numeric values, so reordering the enum fails here.
    EXPECT_EQ ((int) State::Ticked, 0);
    EXPECT_EQ ((int) State::Unticked, 1);
    EXPECT_EQ ((int) State::Mixed, 2);
}

TEST (CheckBox, DrawsTickMixedLineOrNothing)
{
    ui::CheckBox box;
    box.setSize (20, 20);
    const juce::Colour white (0xffffffff);
    const auto dark = [] (juce::Colour c) { return c.getBrightness() < 0.5f; };

    box.setState (State::Unticked);
    auto image = ov::test::snapshot (box, "checkbox_unticked");
    for (auto p : { juce::Point<int> (9, 10), juce::Point<int> (6, 10), juce::Point<int> (14, 6) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), white) << p.toString();
    EXPECT_TRUE (dark (image.getPixelAt (0, 10))); // frame

    box.setState (State::Ticked);
    image = ov::test::snapshot (box, "checkbox_ticked");
    EXPECT_TRUE (dark (image.getPixelAt (7, 12)));   // on the tick's short stroke
    EXPECT_TRUE (dark (image.getPixelAt (11, 10)));  // on its long stroke
    EXPECT_EQ (image.getPixelAt (10, 4), white);     // above the tick

    box.setState (State::Mixed);
    image = ov::test::snapshot (box, "checkbox_mixed");
    EXPECT_TRUE (dark (image.getPixelAt (10, 10)));  // the line across the middle
    EXPECT_EQ (image.getPixelAt (10, 6), white);

    // The mixed line takes its colour from checkColour: the pixel that was dark a moment ago now
    // has a strong red part.
    box.checkColour = juce::Colour (0xffff0000);
    image = ov::test::snapshot (box, "checkbox_mixed_red");
    EXPECT_GT (image.getPixelAt (10, 10).getRed(), 200);
}
} // namespace
