/*
 * Checks the window by setting it up directly and reading back its state, snapshot pixels and
 * position. Each test builds its own window, so nothing carries over between tests. Mouse input is
 * given by calling the handlers with built events, and only the end of the position test needs a
 * real display.
 */
#include "ui/StandardWindow.h"

#include "Mouse.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST (StandardWindow, OpaqueOnlyWhenFlatSquareAndFullyOpaque)
{
    StandardWindow window ("w");
    EXPECT_TRUE (window.isOpaque());
    // The steps run in order on one window, so each expected value also rests on what the steps
    // before it left behind. "alpha 1.7" gives an opaque window only because the corner radius is
    // already back at 0.
    const struct { const char* what; std::function<void (StandardWindow&)> change; bool opaque; } steps[] = {
        { "corner 6", [] (StandardWindow& w) { w.setCornerRadius (6.0f); }, false },
        { "corner -3 clamps to 0", [] (StandardWindow& w) { w.setCornerRadius (-3.0f); }, true },
        { "alpha 1.7 clamps to 1", [] (StandardWindow& w) { w.setAlpha (1.7f); }, true },
        { "alpha 0.5", [] (StandardWindow& w) { w.setAlpha (0.5f); }, false },
        { "alpha back to 1", [] (StandardWindow& w) { w.setAlpha (1.0f); }, true },
        { "raised", [] (StandardWindow& w) { w.setRaised (true); }, false },
        { "flat again", [] (StandardWindow& w) { w.setRaised (false); }, true },
    };
    for (const auto& s : steps)
    {
        s.change (window);
        EXPECT_EQ (window.isOpaque(), s.opaque) << s.what;
    }
    EXPECT_EQ (window.getCornerRadius(), 0.0f);
    window.setAlpha (1.7f);
    EXPECT_EQ (window.getAlpha(), 1.0f);
}

TEST (StandardWindow, ZeroAlphaPaintsNothing)
{
    StandardWindow window ("w");
    window.setSize (50, 50);
    window.setBackgroundColour (juce::Colours::red);
    window.setAlpha (0.0f);
    EXPECT_EQ (ov::test::pixelOf (window, 25, 25).getAlpha(), 0);
    // Showing red now proves that the empty pixel above came from the alpha and not from a missing
    // size or colour.
    window.setAlpha (1.0f);
    EXPECT_EQ (ov::test::pixelOf (window, 25, 25).getARGB(), 0xffff0000u);
}

TEST (StandardWindow, RaisedStyle)
{
    StandardWindow window ("w");
    window.setSize (120, 60);
    window.setRaised (true);
    window.setCornerRadius (6.0f);
    const auto image = window.createComponentSnapshot (window.getLocalBounds());
    ov::test::writeSnapshot (image, "standard-window-raised");
    // In the 120 by 60 image, (60, 30) is the centre and (60, 0) the middle of the top edge, clear
    // of both corner arcs. (0, 0) lies outside the arc of radius 6.
    EXPECT_EQ (image.getPixelAt (60, 30).getARGB(), 0xff444444u) << "face";
    EXPECT_EQ (image.getPixelAt (60, 0).getARGB(), 0xff111111u) << "outline";
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner";
}

TEST (StandardWindow, CloseButtonKeepsToTheTopRight)
{
    StandardWindow window ("w");
    window.setSize (400, 300);
    EXPECT_FALSE (window.isCloseButtonVisible());
    window.setCloseButtonVisible (true);
    EXPECT_TRUE (window.isCloseButtonVisible());
    // 372 is 400 - 20 - 8: the 20 pixel button stays 8 pixels from the top and right edges. At
    // width 500 the same sum gives 472.
    EXPECT_EQ (window.getCloseButtonBounds(), juce::Rectangle<int> (372, 8, 20, 20));
    window.setSize (500, 200);
    EXPECT_EQ (window.getCloseButtonBounds(), juce::Rectangle<int> (472, 8, 20, 20));

    int closes = 0;
    window.onClose = [&] { ++closes; };
    // The button is found as child 0, so a child placed before it would receive the click instead.
    auto* close = window.getChildComponent (0);
    ASSERT_NE (close, nullptr);
    close->mouseUp (ov::test::mouseAt (*close, { 5, 5 }));
    EXPECT_EQ (closes, 1);
}

TEST (StandardWindow, DraggingOnlyWhenDraggable)
{
    StandardWindow window ("w");
    window.setBounds (100, 100, 200, 100);
    window.mouseDown (ov::test::mouseAt (window, { 10, 10 }));
    window.mouseDrag (ov::test::mouseAt (window, { 40, 30 }, { 10, 10 }));
    EXPECT_EQ (window.getPosition(), juce::Point<int> (100, 100));

    window.setDraggable (true);
    window.mouseDown (ov::test::mouseAt (window, { 10, 10 }));
    window.mouseDrag (ov::test::mouseAt (window, { 40, 30 }, { 10, 10 }));
    // The pointer went from (10, 10) to (40, 30), and that offset of (30, 20) is added to the old
    // position (100, 100).
    EXPECT_EQ (window.getPosition(), juce::Point<int> (130, 120));
}

TEST (StandardWindow, PositionIsStoredOnlyForAWindowOnTheDesktop)
{
    juce::ValueTree state ("NVK_STATE");
    StandardWindow window ("w");
    window.setSize (200, 100);
    window.setTopLeftPosition (40, 40); // no state yet
    // Copies of a juce::ValueTree share one node, so what the window writes can be read through
    // this local handle.
    window.setState (state);
    window.setTopLeftPosition (50, 60); // not on the desktop
    EXPECT_FALSE (state.hasProperty ("x"));

    // The skip comes after the checks that need no display, so those run everywhere.
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    window.addToDesktop (0);
    window.setTopLeftPosition (250, 160);
    EXPECT_EQ ((int) state["x"], 250);
    EXPECT_EQ ((int) state["y"], 160);
}
