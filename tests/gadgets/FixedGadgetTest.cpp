/*
 * Checks a gadget frame that takes its sizes from virtual functions of the product and places
 * body, head and close button from them. The tests set the sizes, attach components, then resize
 * the frame and compare the resulting bounds. Further tests cover a body that is resized, replaced
 * or destroyed while the frame lives, dragging by the body, and the close callback. The drawer is
 * tested as a window on the desktop and needs a display.
 */
#include "ui/Gadget.h"

#include "Mouse.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The frame asks for its sizes through these functions, so changing a field moves nothing until
// the next layout.
struct SizedGadget : Gadget
{
    int headHeight = 0, bodyWidth = 200, bodyHeight = 206;
    int getHeadHeight() override { return headHeight; }
    int getBodyHeight() override { return bodyHeight; }
    int getBodyWidth() override { return bodyWidth; }
};
} // namespace

TEST (FixedGadget, LayoutFromTheProductsSizes)
{
    // The frame adds 10 to the body's width and 40 plus the head to its height: 206 + 40 + 40 =
    // 286. The body starts at y 30 plus the head, and the head is 14 narrower than the body. The
    // close button's x is the body width less 25, or less 35 with a head.
    const struct { int head, bodyW, bodyH; juce::Rectangle<int> body, headBounds, close; int totalW, totalH; } cases[] = {
        { 0, 200, 206, { 0, 30, 200, 206 }, {}, { 175, 14, 20, 20 }, 210, 246 },
        { 40, 200, 206, { 0, 70, 200, 206 }, { 7, 30, 186, 40 }, { 165, 35, 20, 20 }, 210, 286 },
        { 0, 260, 120, { 0, 30, 260, 120 }, {}, { 235, 14, 20, 20 }, 270, 160 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.head);
        SizedGadget gadget;
        gadget.headHeight = c.head;
        gadget.bodyWidth = c.bodyW;
        gadget.bodyHeight = c.bodyH;
        // Declared after the gadget, so both are destroyed first and leave their parent while it
        // still exists.
        juce::Component body, head;
        gadget.setBody (&body);
        if (c.head > 0)
            gadget.setHead (&head);
        gadget.setSize (gadget.getTotalWidth(), gadget.getTotalHeight());

        EXPECT_EQ (gadget.getTotalWidth(), c.totalW);
        EXPECT_EQ (gadget.getTotalHeight(), c.totalH);
        EXPECT_EQ (body.getBounds(), c.body);
        EXPECT_EQ (gadget.getCloseButtonBounds(), c.close);
        if (c.head > 0)
        {
            EXPECT_EQ (head.getBounds(), c.headBounds);
        }
        // A lower index lies further back. The head, when present, takes index 0 and pushes the
        // body to 1.
        EXPECT_EQ (gadget.getIndexOfChildComponent (&body), c.head > 0 ? 1 : 0) << "body behind the close button";
    }
}

TEST (FixedGadget, BodyResizeLaysOutAgain)
{
    SizedGadget gadget;
    juce::Component body;
    gadget.setBody (&body);
    gadget.setSize (210, 246);
    gadget.bodyWidth = 300;
    // The 10 by 10 size does not last: it only triggers the layout, which picks up the new width
    // of 300 and moves the close button to 300 - 25 = 275.
    body.setSize (10, 10); // the product resized its body: the frame re-applies its sizes
    EXPECT_EQ (body.getBounds(), juce::Rectangle<int> (0, 30, 300, 206));
    EXPECT_EQ (gadget.getCloseButtonBounds().getX(), 275);
}

TEST (FixedGadget, ColoursAreasAndClose)
{
    SizedGadget gadget;
    EXPECT_EQ (gadget.getShadeColour(), juce::Colour (0xff999999).darker (0.3f));
    // The area starts 6 below the body component's y of 30 and is known although this test gives
    // the frame no size.
    EXPECT_EQ (gadget.getBodyArea(), juce::Rectangle<float> (0, 36, 200, 206));
    gadget.toggleDrawer(); // without a drawer nothing happens
    EXPECT_FALSE (gadget.isDrawerOpen());

    int closes = 0;
    // Without a callback this call does nothing, which is why the count ends at 1 and not 2.
    gadget.closeGadget();
    gadget.onClose = [&] { ++closes; };
    gadget.closeGadget();
    EXPECT_EQ (closes, 1);
}

TEST (FixedGadget, DrawerSlidesOutToTheLeftAndFollows)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    SizedGadget gadget;
    GadgetDrawer drawer (gadget);
    drawer.setPanelWidth (150);
    gadget.setDrawerContent (&drawer);
    gadget.setSize (210, 246);
    gadget.addToDesktop (0);
    gadget.setTopLeftPosition (400, 300);

    gadget.toggleDrawer();
    EXPECT_TRUE (gadget.isDrawerOpen());
    // The drawer's right edge meets the frame's left edge at x 400. Its width is the panel's 150
    // plus 10, its top is 300 + 30 + 5, and its height is the body's 206 less 10.
    EXPECT_EQ (gadget.getDrawerWindowBounds(), juce::Rectangle<int> (240, 335, 160, 196));
    gadget.setTopLeftPosition (420, 300);
    EXPECT_EQ (gadget.getDrawerWindowBounds().getX(), 260);
    gadget.toggleDrawer();
    // Closing takes time, so the test has to run the message loop until the drawer reports itself
    // closed.
    EXPECT_TRUE (ov::test::runUntil ([&] { return ! gadget.isDrawerOpen(); }));
}

TEST (FixedGadget, DragByTheBody)
{
    SizedGadget gadget;
    juce::Component body;
    gadget.setBody (&body);
    gadget.setBounds (50, 50, 210, 246);
    gadget.mouseDown (ov::test::mouseAt (body, { 20, 20 }));
    // The pointer went from (20, 20) to (25, 40) within the body, so the frame moves by (5, 20).
    gadget.mouseDrag (ov::test::mouseAt (body, { 25, 40 }, { 20, 20 }));
    EXPECT_EQ (gadget.getPosition(), juce::Point<int> (55, 70));
}

TEST (FixedGadget, ReplacedBodyAndHeadLeaveTheFrame)
{
    SizedGadget gadget;
    gadget.headHeight = 40;
    juce::Component firstBody, firstHead, body, head;
    gadget.setBody (&firstBody);
    gadget.setHead (&firstHead);
    gadget.setBody (&body);
    gadget.setHead (&head);
    gadget.setSize (gadget.getTotalWidth(), gadget.getTotalHeight());

    EXPECT_EQ (firstBody.getParentComponent(), nullptr);
    EXPECT_EQ (firstHead.getParentComponent(), nullptr);
    EXPECT_EQ (gadget.getNumChildComponents(), 3) << "body, head and the close button";
    EXPECT_EQ (body.getBounds(), juce::Rectangle<int> (0, 70, 200, 206));
}

TEST (FixedGadget, TheProductsBodyMayGoBeforeTheFrame)
{
    // The product's gadget owns its body, so the body is destroyed before the frame's destructor.
    struct ProductGadget : SizedGadget
    {
        // Members of the derived class are destroyed before the base class destructor runs, so the
        // frame must not touch either component there.
        juce::Component body, head;
        ProductGadget()
        {
            headHeight = 20;
            setBody (&body);
            setHead (&head);
        }
    };
    auto gadget = std::make_unique<ProductGadget>();
    gadget->setSize (210, 266);
    gadget.reset();

    SizedGadget frame;
    {
        juce::Component body;
        frame.setBody (&body);
    }
    // Laying out after the body has gone must not reach for the old pointer; only the close button
    // is left as a child.
    frame.setSize (210, 246);
    EXPECT_EQ (frame.getNumChildComponents(), 1);
}
