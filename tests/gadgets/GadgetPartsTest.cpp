/*
 * Checks the parts a gadget window is built from: body, close button, drawer, the viewport the
 * drawer slides in, and head. Each part is built on one stub that supplies the colours, so
 * expected pixels can be computed from the same source the part paints with. Layout is compared as
 * exact rectangles, and painting through single pixels of snapshots. The sliding test opens a real
 * desktop window, needs a display and runs the message loop until the callbacks arrive.
 */
#include "ui/GadgetBody.h"
#include "ui/GadgetCloseButton.h"
#include "ui/GadgetDrawerViewPort.h"
#include "ui/GadgetHead.h"

#include "Mouse.h"
#include "tests/ui/Render.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Stub owner with two clearly different colours, so a test can tell the normal one from the shade;
// its actions do nothing. Tests declare it before the part built on it, so it outlives that part.
struct Colours : IGadget
{
    juce::Colour getColour() override { return juce::Colour (0xff3080c0); }
    juce::Colour getShadeColour() override { return juce::Colour (0xff102840); }
    juce::ColourGradient getGradient() override { return { getColour(), 0, 0, getShadeColour(), 100, 0, false }; }
    void toggleDrawer() override {}
    void closeGadget() override {}
};
} // namespace

TEST (GadgetBody, InnerAndContentAreas)
{
    Colours colours;
    GadgetBody body (colours);
    // The inner area loses 6 pixels at the top, and the content area a further 10 on every side:
    // 206 - 6 = 200, then 200 - 20 = 180. Sizes stop at 0 while positions stay put, so a body 12
    // wide gets content of width 0 and not -8.
    const struct { int w, h; juce::Rectangle<float> inner, content; } cases[] = {
        { 200, 206, { 0, 6, 200, 200 }, { 10, 16, 180, 180 } },
        { 200, 6, { 0, 6, 200, 0 }, { 10, 16, 180, 0 } },
        { 200, 3, { 0, 6, 200, 0 }, { 10, 16, 180, 0 } },
        { 12, 20, { 0, 6, 12, 14 }, { 10, 16, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        body.setSize (c.w, c.h);
        EXPECT_EQ (body.getInnerArea(), c.inner) << c.w << "x" << c.h;
        EXPECT_EQ (body.getContentArea(), c.content) << c.w << "x" << c.h;
    }
}

TEST (GadgetBody, ImageReplacesGradientOutlineAndInnerPanel)
{
    Colours colours;
    GadgetBody body (colours);
    body.setSize (100, 80);
    const auto plain = body.createComponentSnapshot (body.getLocalBounds());
    ov::test::writeSnapshot (plain, "gadget-body");
    // y = 3 lies in the 6 pixel strip above the inner area.
    EXPECT_EQ (plain.getPixelAt (50, 3).getARGB(), colours.getColour().darker (0.7f).getARGB()) << "tab";
    EXPECT_EQ (plain.getPixelAt (50, 79).getARGB(), 0xff000000u) << "outline along the bottom";
    EXPECT_GT (plain.getPixelAt (50, 10).getBrightness(), plain.getPixelAt (50, 40).getBrightness()) << "grip bar";

    // Matches the inner area of the 100 x 80 body: 80 - 6 = 74 high.
    juce::Image picture (juce::Image::ARGB, 100, 74, true);
    juce::Graphics (picture).fillAll (juce::Colours::red);
    // The body is handed a pointer, so the picture has to live until the last snapshot is taken.
    body.setImage (&picture);
    const auto withImage = body.createComponentSnapshot (body.getLocalBounds());
    ov::test::writeSnapshot (withImage, "gadget-body-image");
    EXPECT_EQ (withImage.getPixelAt (50, 78).getARGB(), 0xffff0000u) << "no outline over the image";
    EXPECT_EQ (withImage.getPixelAt (50, 3).getARGB(), colours.getColour().darker (0.7f).getARGB()) << "tab still drawn";
    EXPECT_NE (withImage.getPixelAt (50, 10).getARGB(), 0xffff0000u) << "grip bar still drawn";
}

TEST (GadgetCloseButton, ClicksOnReleaseWherever)
{
    Colours colours;
    GadgetCloseButton button (colours);
    button.setSize (20, 20);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    button.mouseDown (ov::test::mouseAt (button, { 10, 10 }));
    EXPECT_TRUE (button.isPressed());
    EXPECT_EQ (clicks, 0);
    // Far outside the 20 x 20 button. Unlike a GadgetButton that fires on release, this one clicks
    // all the same.
    button.mouseUp (ov::test::mouseAt (button, { 300, -40 }, { 10, 10 }));
    EXPECT_FALSE (button.isPressed());
    EXPECT_EQ (clicks, 1);

    button.mouseEnter (ov::test::mouseAt (button, { 5, 5 }));
    EXPECT_EQ (ov::test::pixelOf (button, 2, 10).getARGB(), colours.getColour().getARGB()) << "hovered";
    button.mouseExit (ov::test::mouseAt (button, { 50, 5 }));
    EXPECT_EQ (ov::test::pixelOf (button, 2, 10).getARGB(), colours.getShadeColour().getARGB()) << "resting";

    // Clicking with no handler has to be harmless; calling an empty std::function would throw.
    button.onClick = nullptr;
    button.mouseDown (ov::test::mouseAt (button, { 10, 10 }));
    button.mouseUp (ov::test::mouseAt (button, { 10, 10 }));
}

TEST (GadgetDrawer, ContentAreaBySideAndContentReplacement)
{
    Colours colours;
    GadgetDrawer drawer (colours);
    drawer.setSize (210, 100);
    // On side 0 the 10 pixel margin is at the left, on side 1 at the right. Either way 210 - 10
    // leaves 200 across, and 100 - 20 leaves 80 down.
    EXPECT_EQ (drawer.getContentArea(), juce::Rectangle<int> (10, 10, 200, 80));
    drawer.setSide (1);
    EXPECT_EQ (drawer.getContentArea(), juce::Rectangle<int> (0, 10, 200, 80));
    EXPECT_EQ (drawer.getTotalWidth(), 210);

    // Lives on the stack, so the drawer may show it but must never delete it.
    juce::Component content;
    drawer.setContent (&content);
    // Setting the same content again must leave it a single child, still laid out.
    drawer.setContent (&content);
    EXPECT_EQ (drawer.getNumChildComponents(), 1);
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 10, 200, 80));
    drawer.setContent (nullptr);
    EXPECT_EQ (drawer.getNumChildComponents(), 0);
    EXPECT_EQ (drawer.getContent(), nullptr);
    drawer.setSize (300, 300); // laying out an empty drawer does nothing
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 10, 200, 80));
}

TEST (GadgetDrawerViewPort, BoundsBesideTheBody)
{
    Colours colours;
    GadgetDrawerViewPort viewPort (colours);
    const juce::Rectangle<int> body (400, 300, 200, 206);
    // The drawer is 10 wider than its content and 10 shorter than the body, starting 5 below the
    // body's top: 300 + 5 = 305 and 206 - 10 = 196. On side 0 it ends at the body's left edge, 400
    // - 210 = 190; on side 1 it starts at the right edge, 400 + 200 = 600.
    const struct { int side, width; juce::Rectangle<int> expected; } cases[] = {
        { 0, 200, { 190, 305, 210, 196 } },
        { 1, 200, { 600, 305, 210, 196 } },
        { 1, 120, { 600, 305, 130, 196 } },
    };
    for (const auto& c : cases)
    {
        viewPort.setSide (c.side);
        viewPort.setWidth (c.width);
        EXPECT_EQ (viewPort.getDrawerBounds (body), c.expected) << c.side << "/" << c.width;
    }
}

TEST (GadgetDrawerViewPort, SlidesOutFromBehindTheBody)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    Colours colours;
    GadgetDrawerViewPort viewPort (colours);
    viewPort.setSide (1);
    bool opened = false;
    // The window takes its final bounds at once; only the drawer inside it moves, from x = -210 to
    // 0.
    viewPort.open ({ 600, 305, 210, 196 }, [&] { opened = true; });
    EXPECT_TRUE (viewPort.isOnDesktop());
    EXPECT_EQ (viewPort.drawer.getX(), -210) << "starts behind the body";
    ASSERT_TRUE (ov::test::runUntil ([&] { return opened; }));
    // The completion runs on its own timer; under load the animator may still be a frame behind.
    EXPECT_TRUE (ov::test::runUntil ([&] { return viewPort.drawer.getBounds() == juce::Rectangle<int> (0, 0, 210, 196); }))
        << viewPort.drawer.getBounds().toString();

    bool closed = false;
    viewPort.close ([&] { closed = true; });
    ASSERT_TRUE (ov::test::runUntil ([&] { return closed; }));
    // By the time the callback runs, the window must already be off the desktop.
    EXPECT_FALSE (viewPort.isOnDesktop());
    // Waits for the position because the callback may come before the animation's last step.
    // Ending at -210 leaves the drawer where an opening starts.
    EXPECT_TRUE (ov::test::runUntil ([&] { return viewPort.drawer.getX() == -210; })) << viewPort.drawer.getX();
}

TEST (GadgetHead, FillFromSolidColourGradientOrImage)
{
    Colours colours;
    GadgetHead head (colours);
    head.setSize (100, 70);
    // Much smaller than the head, so the middle turns red only if the image is stretched over it.
    juce::Image picture (juce::Image::ARGB, 10, 10, true);
    juce::Graphics (picture).fillAll (juce::Colours::red);

    // An image wins over a solid colour, and a solid colour over the gradient; the last row sets
    // both to show it. The gradient runs across the head's full 100 pixels, so x = 50 is its
    // halfway colour.
    const struct { const char* what; std::optional<juce::Colour> solid; const juce::Image* image; juce::uint32 middle; } cases[] = {
        { "gradient", std::nullopt, nullptr, colours.getGradient().getColourAtPosition (0.5).getARGB() },
        { "solid colour", juce::Colours::green, nullptr, juce::Colours::green.getARGB() },
        { "image stretched", juce::Colours::green, &picture, 0xffff0000 },
    };
    for (const auto& c : cases)
    {
        // The head is reused, so both fills are set in every pass; an empty value has to switch
        // that fill off.
        head.setSolidColour (c.solid);
        head.setImage (c.image);
        const auto image = head.createComponentSnapshot (head.getLocalBounds());
        EXPECT_TRUE (ov::test::near (image.getPixelAt (50, 35), juce::Colour (c.middle), 3)) << c.what;
        EXPECT_EQ (image.getPixelAt (50, 0).getARGB(), 0xff000000u) << c.what << ": outline";
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << c.what << ": rounded top corner";
        EXPECT_NE (image.getPixelAt (1, 69).getAlpha(), 0) << c.what << ": square bottom corner";
    }
}
