/*
 * Checks a gadget frame that sizes itself from a body width, a body height and an optional head,
 * and that writes its position and maximised flag into a shared state tree. The layout tests read
 * the computed bounds directly. The maximise and most drawer tests need a display, because they
 * compare with the monitor's area or follow a sliding drawer window. Since opening and closing the
 * drawer take time, those tests run the message loop until a condition holds. The last test
 * composes frame and drawer into one picture and checks single pixels.
 */
#include "ui/Gadget2.h"

#include "Mouse.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
juce::Rectangle<int> monitorUserArea (juce::Component& c)
{
    // The display pointer is used unchecked, so tests that call this first skip when there is no
    // display. The user area leaves out space the system reserves, such as a taskbar.
    return juce::Desktop::getInstance().getDisplays().getDisplayForRect (c.getScreenBounds())->userArea;
}

// A product panel as products build them: content laid out in the hook, title and frame drawn over.
struct TestPanel : Gadget2
{
    // The control is placed only by the layout hook, at the top of the body's inner area and 20
    // high, so it follows each new layout of the frame.
    explicit TestPanel (GadgetState s) : Gadget2 (std::move (s)) { addAndMakeVisible (control); }
    void layoutContent() override { control.setBounds (getBodyInnerArea().toNearestInt().withHeight (20)); }
    void paintOverlay (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::white);
        drawTitle (g, "Panel");
        drawFrame (g, 1.0f);
    }
    juce::Component control;
};
} // namespace

TEST (Gadget2, FrameLayoutWithAndWithoutHead)
{
    // The frame is 10 wider than the body, and its height is the top part (20, or 70 with a head)
    // plus the body plus 10: 70 + 206 + 10 = 286. The head is 14 narrower than the body. The close
    // button's x is the body width less 30 without a head and less 35 with one, so 320 gives 290
    // or 285.
    const struct { bool head; int bodyW, bodyH; std::pair<int, int> size; juce::Rectangle<int> body, headBounds, close; } cases[] = {
        { false, 200, 206, { 210, 236 }, { 0, 20, 200, 206 }, {}, { 170, 0, 20, 20 } },
        { true, 200, 206, { 210, 286 }, { 0, 70, 200, 206 }, { 7, 0, 186, 70 }, { 165, 15, 20, 20 } },
        { false, 320, 100, { 330, 130 }, { 0, 20, 320, 100 }, {}, { 290, 0, 20, 20 } },
        { true, 320, 100, { 330, 180 }, { 0, 70, 320, 100 }, { 7, 0, 306, 70 }, { 285, 15, 20, 20 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.bodyW) + "x" + juce::String (c.bodyH) + (c.head ? " head" : ""));
        // No setSize follows: the setters alone must bring the component to the computed size.
        Gadget2 gadget ({});
        gadget.setBodyWidth (c.bodyW);
        gadget.setBodyHeight (c.bodyH);
        gadget.setHeadVisible (c.head);
        EXPECT_EQ (gadget.getGadgetSize(), c.size);
        EXPECT_EQ (gadget.getWidth(), c.size.first);
        EXPECT_EQ (gadget.getHeight(), c.size.second);
        EXPECT_EQ (gadget.getBodyBounds(), c.body);
        EXPECT_EQ (gadget.getCloseButtonBounds(), c.close);
        if (c.head)
        {
            EXPECT_EQ (gadget.getHeadBounds(), c.headBounds);
        }
    }
}

TEST (Gadget2, AreasForContent)
{
    Gadget2 gadget ({});
    // The inner area leaves 10 at the left, right and bottom of the body and 16 at its top: 20 +
    // 16 = 36. With a head the body starts at 70, which gives 86. The content area is the head's
    // bounds drawn in by 5 on each side.
    EXPECT_EQ (gadget.getBodyInnerArea(), juce::Rectangle<float> (10, 36, 180, 180));
    gadget.setHeadVisible (true);
    EXPECT_EQ (gadget.getBodyInnerArea(), juce::Rectangle<float> (10, 86, 180, 180));
    EXPECT_EQ (gadget.getContentArea(), juce::Rectangle<float> (12, 5, 176, 60));
}

TEST (Gadget2, MovingStoresThePositionInTheProductState)
{
    // A ValueTree is a handle to shared data, so what the gadget writes through its copy can be
    // read here.
    juce::ValueTree tree ("CVN_STATE");
    Gadget2 gadget (GadgetState { tree });
    gadget.setTopLeftPosition (300, 200);
    EXPECT_EQ ((int) tree["x"], 300);
    EXPECT_EQ ((int) tree["y"], 200);
    // A property that was never written also reads as false, so this holds whether or not the flag
    // has been stored.
    EXPECT_FALSE ((bool) tree["maximized"]);
}

TEST (Gadget2, DraggingByTheBodyMovesTheFrame)
{
    Gadget2 gadget ({});
    gadget.setTopLeftPosition (100, 100);
    // The frame's children are fetched by index: 1 is the body and, further down, 2 is the close
    // button. Changing the order in which the frame adds them breaks these tests.
    auto& body = *gadget.getChildComponent (1);
    gadget.mouseDown (ov::test::mouseAt (body, { 50, 50 }));
    // The pointer moved from (50, 50) to (80, 70), so the frame goes from (100, 100) to (130,
    // 120).
    gadget.mouseDrag (ov::test::mouseAt (body, { 80, 70 }, { 50, 50 }));
    EXPECT_EQ (gadget.getPosition(), juce::Point<int> (130, 120));
}

TEST (Gadget2, MaximiseFillsTheMonitorAndRestoreComesBack)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    for (const bool head : { true, false })
    {
        SCOPED_TRACE (head ? "head" : "no head");
        juce::ValueTree tree ("STATE");
        Gadget2 gadget (GadgetState { tree });
        gadget.setHeadVisible (head);
        gadget.setTopLeftPosition (300, 200);
        // Taken before maximising, while the frame still has its normal place, to fix which
        // monitor is meant.
        const auto area = monitorUserArea (gadget);

        gadget.maximise();
        EXPECT_TRUE (gadget.isMaximised());
        EXPECT_EQ (gadget.getBounds(), area);
        // When maximised, the body runs to the right and bottom edges of the area without the
        // usual margin of 10; only the top part is taken off its height.
        const auto top = head ? 70 : 20;
        EXPECT_EQ (gadget.getBodyBounds(), juce::Rectangle<int> (0, top, area.getWidth(), area.getHeight() - top));
        EXPECT_TRUE ((bool) tree["maximized"]);
        // Maximising moves the frame to the area's origin, but that must not replace the stored
        // position, or restoring would have nowhere to return to.
        EXPECT_EQ ((int) tree["x"], 300);
        EXPECT_EQ ((int) tree["y"], 200);

        gadget.toggleMaximised();
        EXPECT_FALSE (gadget.isMaximised());
        EXPECT_FALSE ((bool) tree["maximized"]);
        EXPECT_EQ (gadget.getBounds(), juce::Rectangle<int> (300, 200, 210, head ? 286 : 236));
        EXPECT_EQ (gadget.getBodyBounds().getWidth(), 200);
    }
}

TEST (Gadget2, MaximisedIsJudgedWithTwoPixelsTolerance)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    Gadget2 gadget ({});
    const auto area = monitorUserArea (gadget);
    // A size 2 off still counts, too small or too large, while 3 too small in one direction is
    // enough to fail.
    const struct { int dw, dh; bool maximised; } cases[] = { { 0, 0, true }, { -2, 2, true }, { -3, 0, false }, { 0, -3, false } };
    for (const auto& c : cases)
    {
        gadget.setBounds (area.withSizeKeepingCentre (area.getWidth() + c.dw, area.getHeight() + c.dh));
        EXPECT_EQ (gadget.isMaximised(), c.maximised) << c.dw << "," << c.dh;
    }
}

TEST (Gadget2, RestoreWithoutSavedPositionGoesToTheOrigin)
{
    Gadget2 gadget ({});
    // Nothing was stored, so x and y are 0 and the size is the default without a head.
    gadget.restoreSize();
    EXPECT_EQ (gadget.getBounds(), juce::Rectangle<int> (0, 0, 210, 236));
}

TEST (Gadget2, DrawerSettings)
{
    Gadget2 gadget ({});
    juce::Component content;
    gadget.toggleDrawer(); // no drawer: nothing happens
    EXPECT_FALSE (gadget.isDrawerOpen());
    EXPECT_EQ (gadget.getDrawerContent(), nullptr);

    // Side 1 is the right and 0 the left. A width of -1 selects the default panel width of 200,
    // and the whole drawer is 10 wider.
    gadget.setDrawer (&content, 1, -1);
    ASSERT_NE (gadget.getDrawerViewPort(), nullptr);
    EXPECT_EQ (gadget.getDrawerViewPort()->drawer.getPanelWidth(), 200);
    EXPECT_EQ (gadget.getDrawerViewPort()->drawer.getTotalWidth(), 210);
    EXPECT_EQ (gadget.getDrawerContent(), &content);

    // Null content removes the drawer, whatever side and width are given with it.
    gadget.setDrawer (nullptr, 0, 100);
    EXPECT_EQ (gadget.getDrawerViewPort(), nullptr);
    // Enabling creates a drawer without content, so a view port can exist while its content is
    // null.
    gadget.setDrawerEnabled (true);
    EXPECT_NE (gadget.getDrawerViewPort(), nullptr);
    EXPECT_EQ (gadget.getDrawerContent(), nullptr);
    gadget.setDrawerEnabled (false);
    EXPECT_EQ (gadget.getDrawerViewPort(), nullptr);
}

TEST (Gadget2, DrawerOpensBesideTheBodyFollowsAndCloses)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    Gadget2 gadget ({});
    juce::Component content;
    gadget.setDrawer (&content, 1, -1);
    gadget.addToDesktop (0);
    gadget.setTopLeftPosition (300, 200);
    gadget.setVisible (true);

    gadget.toggleDrawer();
    ASSERT_TRUE (gadget.isDrawerOpen());
    auto* viewPort = gadget.getDrawerViewPort();
    const auto body = gadget.getBodyBounds() + gadget.getScreenPosition();
    // With the frame at (300, 200) the body is at (300, 220), so the window is at (500, 225) with
    // size 210 by 196. It has its final bounds at once; what slides is the drawer inside it, until
    // its x is 0.
    EXPECT_EQ (viewPort->getScreenBounds(), juce::Rectangle<int> (body.getRight(), body.getY() + 5, 210, body.getHeight() - 10));
    ASSERT_TRUE (ov::test::runUntil ([&] { return viewPort->drawer.getX() == 0; }));

    gadget.setTopLeftPosition (350, 260);
    // The 200 is the body's width, not the frame's 210: the drawer starts where the body ends.
    EXPECT_EQ (viewPort->getScreenBounds().getX(), gadget.getScreenBounds().getX() + 200);

    gadget.toggleDrawer();
    EXPECT_TRUE (ov::test::runUntil ([&] { return ! gadget.isDrawerOpen(); }));
}

TEST (Gadget2, ADrawerAtTheScreensEdgeOpensOnTheSideWithRoom)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    // Each row asks for the side where the frame stands 20 from the screen edge. A drawer 210 wide
    // cannot fit there, so it must open on the other side.
    const struct { const char* what; int wantedSide; bool atRightEdge; int side; } cases[] = {
        { "right drawer at the right edge", 1, true, 0 },
        { "left drawer at the left edge", 0, false, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Gadget2 gadget ({});
        juce::Component content;
        gadget.setDrawer (&content, c.wantedSide, -1);
        gadget.addToDesktop (0);
        gadget.setVisible (true);
        const auto area = monitorUserArea (gadget);
        gadget.setTopLeftPosition (c.atRightEdge ? area.getRight() - gadget.getWidth() - 20 : area.getX() + 20, area.getY() + 100);

        gadget.toggleDrawer();
        ASSERT_TRUE (gadget.isDrawerOpen());
        // The pointer is used again after the drawer has closed and reopened, so the view port has
        // to outlive a closing.
        auto* viewPort = gadget.getDrawerViewPort();
        EXPECT_TRUE (area.contains (viewPort->getScreenBounds()))
            << viewPort->getScreenBounds().toString() << " beyond the screen " << area.toString();
        EXPECT_EQ (viewPort->drawer.getSide(), c.side);
        gadget.toggleDrawer();
        ASSERT_TRUE (ov::test::runUntil ([&] { return ! gadget.isDrawerOpen(); }));

        // With room again it opens on its own side.
        gadget.setTopLeftPosition (area.getCentreX() - gadget.getWidth() / 2, area.getY() + 100);
        // Changing sides for lack of room must not overwrite the wanted side.
        gadget.toggleDrawer();
        ASSERT_TRUE (gadget.isDrawerOpen());
        EXPECT_EQ (viewPort->drawer.getSide(), c.wantedSide);
        gadget.toggleDrawer();
        ASSERT_TRUE (ov::test::runUntil ([&] { return ! gadget.isDrawerOpen(); }));
    }
}

TEST (Gadget2, SecondToggleWhileOpeningStartsClosing)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    Gadget2 gadget ({});
    juce::Component content;
    gadget.setDrawer (&content, 0, 150);
    gadget.setTopLeftPosition (300, 200); // room on the left: the drawer stays on its side
    // No messages run between the two calls, so the second one meets an opening that has hardly
    // begun and must turn it into a closing.
    gadget.toggleDrawer();
    gadget.toggleDrawer();
    EXPECT_TRUE (ov::test::runUntil ([&] { return ! gadget.isDrawerOpen(); }));

    bool concealed = false;
    gadget.toggleDrawer();
    // Concealing in the middle of an opening must both call back and leave the drawer closed, so
    // the wait asks for both.
    gadget.concealDrawer ([&] { concealed = true; });
    EXPECT_TRUE (ov::test::runUntil ([&] { return concealed && ! gadget.isDrawerOpen(); }));

    // Two closings a little apart, then a reopening after the first one ended: the second
    // closing's late completion must leave the reopened drawer on the screen.
    auto& drawer = gadget.getDrawerViewPort()->drawer;
    auto& animator = juce::Desktop::getInstance().getAnimator();
    gadget.toggleDrawer();
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! animator.isAnimating (&drawer); }));
    gadget.toggleDrawer();
    // The closing slide moves this drawer to the right. Waiting until it has passed a quarter of
    // its width, 40 of 160, puts the next toggle in the middle of the slide.
    ASSERT_TRUE (ov::test::runUntil ([&] { return drawer.getX() > drawer.getWidth() / 4; }));
    gadget.toggleDrawer();
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! gadget.isDrawerOpen(); }));
    gadget.toggleDrawer();
    // The wait is for the end of the slide, not for the open state, which is already set while the
    // drawer is still moving.
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! animator.isAnimating (&drawer); }));
    EXPECT_TRUE (gadget.isDrawerOpen());
    EXPECT_EQ (drawer.getX(), 0);
    // The opening's completion fires a little after the slide; no timer may outlive the test.
    ov::test::pumpFor (GadgetDrawerViewPort::completionDelayMs + 100);
}

TEST (Gadget2, CloseButtonCallsOnCloseWhenSet)
{
    Gadget2 gadget ({});
    auto* close = gadget.getChildComponent (2);
    ASSERT_EQ (close->getBounds(), gadget.getCloseButtonBounds());
    ASSERT_NE (close, nullptr);
    close->mouseDown (ov::test::mouseAt (*close, { 5, 5 }));
    // A click is a press and a release within the button; sending both by hand needs no window.
    close->mouseUp (ov::test::mouseAt (*close, { 5, 5 })); // no onClose: nothing happens

    int closes = 0;
    gadget.onClose = [&] { ++closes; };
    close->mouseDown (ov::test::mouseAt (*close, { 5, 5 }));
    close->mouseUp (ov::test::mouseAt (*close, { 5, 5 }));
    EXPECT_EQ (closes, 1);
}

TEST (Gadget2, SnapshotsWithDrawerClosedAndOpen)
{
    TestPanel panel ({});
    panel.setColours (juce::Colour (0xff3a7bd5), juce::Colour (0xff3a7bd5).darker (0.7f));
    panel.setHeadVisible (true);
    juce::Label drawerText ("drawer", "Options");
    panel.setDrawer (&drawerText, 0, -1);

    const auto closed = panel.createComponentSnapshot (panel.getLocalBounds());
    ov::test::writeSnapshot (closed, "gadget-drawer-closed");
    // The frame is 210 wide but the body ends at x 200 and the head at 193, so column 209 lies in
    // the empty margin.
    EXPECT_EQ (closed.getPixelAt (209, 0).getAlpha(), 0) << "outside the parts stays transparent";
    // The body starts at y 70, so y 73 falls just inside its top edge.
    EXPECT_EQ (closed.getPixelAt (100, 73).getARGB(), panel.getColour().darker (0.7f).getARGB()) << "body tab";
    EXPECT_EQ (closed.getPixelAt (167, 32).getARGB(), panel.getShadeColour().getARGB()) << "close button at rest";

    // The open drawer is a window of its own beside the body: draw both as they sit on screen.
    auto* viewPort = panel.getDrawerViewPort();
    const auto body = panel.getBodyBounds();
    // The body is shifted by 210 to leave room for the left drawer, which then starts at x 0. The
    // frame's snapshot is drawn at 210 below to match, and both fill the width of 420.
    viewPort->setBounds (viewPort->getDrawerBounds (body + juce::Point<int> (210, 0)));
    // The drawer is placed in its open position by hand, so the picture needs neither a display
    // nor a finished slide.
    viewPort->drawer.setBounds (viewPort->getLocalBounds());
    viewPort->addAndMakeVisible (viewPort->drawer);
    juce::Image open (juce::Image::ARGB, 420, panel.getHeight(), true);
    {
        juce::Graphics g (open);
        g.drawImageAt (viewPort->createComponentSnapshot (viewPort->getLocalBounds()), viewPort->getX(), viewPort->getY());
        g.drawImageAt (closed, 210, 0);
    }
    ov::test::writeSnapshot (open, "gadget-drawer-open");
    EXPECT_EQ (open.getPixelAt (5, body.getY() + 100).getARGB(), panel.getColour().getARGB()) << "drawer bar";
    EXPECT_EQ (open.getPixelAt (150, body.getY() + 75).getARGB(), panel.getShadeColour().getARGB()) << "drawer panel";
    // The drawer is 10 shorter than the body, and the content keeps 10 free above and below: 206 -
    // 30 = 176.
    EXPECT_EQ (drawerText.getBounds(), juce::Rectangle<int> (10, 10, 200, body.getHeight() - 30));
}
