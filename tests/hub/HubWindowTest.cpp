/*
 * Checks the hub's content component by itself and then inside its real window. The content tests
 * set a size and read back bounds, text layout and callback counts, so they need no display; the
 * window test is skipped without one. Clicks are made by calling the buttons' mouse handlers
 * directly. Both constructors take the uninstall callback first and the close callback second.
 */
#include "app/KitHubWindow.h"
#include "ui/ZelLookAndFeel.h"

#include "TestSupport.h"
#include "tests/gadgets/Mouse.h"

#include <gtest/gtest.h>

TEST (HubContent, LayoutKeepsOkCentredAndSizesPositive)
{
    // At 480 wide, OK starts at (480 - 90) / 2 = 195 and Uninstall ends at the 16 pixel margin,
    // 334 + 130 = 464. The last two sizes are too small for the contents: the buttons keep their
    // size and run off to negative x, while title and text shrink to zero but not below.
    const struct { int w, h; juce::Rectangle<int> titleB, textB, ok, uninstall; } cases[] = {
        { 480, 320, { 16, 16, 448, 36 }, { 16, 52, 448, 212 }, { 195, 276, 90, 28 }, { 334, 276, 130, 28 } },
        { 600, 200, { 16, 16, 568, 36 }, { 16, 52, 568, 92 }, { 255, 156, 90, 28 }, { 454, 156, 130, 28 } },
        { 60, 40, { 16, 16, 28, 8 }, { 16, 24, 28, 0 }, { -15, 10, 90, 28 }, { -86, 10, 130, 28 } },
        { 10, 10, { 16, 16, 0, 0 }, { 16, 16, 0, 0 }, { -40, 2, 90, 28 }, { -114, 2, 130, 28 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        HubContent content ({}, {});
        content.setSize (c.w, c.h);
        EXPECT_EQ (content.titleBounds, c.titleB);
        EXPECT_EQ (content.textBounds, c.textB);
        EXPECT_EQ (content.okButton.getBounds(), c.ok);
        EXPECT_EQ (content.uninstallButton.getBounds(), c.uninstall);
        EXPECT_GE (content.textBounds.getHeight(), 0);
    }
}

TEST (HubContent, HelpTextIsLaidOutForTheSizeItGets)
{
    HubContent content ({}, {});
    content.setSize (480, 320);
    const auto wideLines = content.helpLayout.getNumLines();
    EXPECT_GT (wideLines, 1);
    EXPECT_LE (content.helpLayout.getWidth(), (float) content.textBounds.getWidth());
    // Half the width must wrap the same text into more lines, which shows that the layout is
    // rebuilt on resizing.
    content.setSize (240, 320);
    EXPECT_GT (content.helpLayout.getNumLines(), wideLines);
    EXPECT_LE (content.helpLayout.getWidth(), (float) content.textBounds.getWidth());
}

TEST (HubContent, ButtonsFireOnReleaseInside)
{
    int closes = 0, uninstalls = 0;
    HubContent content ([&] { ++uninstalls; }, [&] { ++closes; });
    content.setSize (480, 320);
    EXPECT_EQ (content.uninstallButton.text, juce::String (juce::CharPointer_UTF8 ("Uninstall\xe2\x80\xa6")));
    EXPECT_EQ (content.uninstallButton.cornerSize, 14.0f);
    EXPECT_EQ (content.okButton.cornerSize, 0.0f);

    for (auto* button : { &content.okButton, &content.uninstallButton })
    {
        // The sum catches either callback firing on the press; the separate counts after the loop
        // show that each button fired its own.
        const auto before = closes + uninstalls;
        button->mouseDown (ov::test::mouseAt (*button, { 10, 10 }));
        EXPECT_EQ (closes + uninstalls, before) << "nothing on press";
        button->mouseUp (ov::test::mouseAt (*button, { 10, 10 }));
    }
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (uninstalls, 1);
}

TEST (KitHubWindow, OkAndTheCloseButtonBothClose)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    int closes = 0, uninstalls = 0;
    KitHubWindow window ([&] { ++uninstalls; }, [&] { ++closes; });
    EXPECT_TRUE (window.isVisible());
    EXPECT_EQ (window.getName(), "Orvanta");
    EXPECT_EQ (window.getContent().getBounds().getWidth(), 480);
    EXPECT_EQ (window.getContent().getBounds().getHeight(), 320);

    // One close comes from the window's close button and one from OK, hence the two expected
    // below.
    window.closeButtonPressed();
    auto& ok = window.getContent().okButton;
    ok.mouseDown (ov::test::mouseAt (ok, { 5, 5 }));
    ok.mouseUp (ov::test::mouseAt (ok, { 5, 5 }));
    EXPECT_EQ (closes, 2);
    EXPECT_EQ (uninstalls, 0);
}

TEST (KitHubWindow, Snapshot)
{
    ZelLookAndFeel laf;
    // The default look-and-feel is a plain pointer to this local object. The inner block destroys
    // the content first, and the pointer is cleared before laf goes out of scope.
    juce::LookAndFeel::setDefaultLookAndFeel (&laf);
    {
        HubContent content ({}, {});
        content.setSize (480, 320);
        const auto image = content.createComponentSnapshot (content.getLocalBounds());
        ov::test::writeSnapshot (image, "hub");
        // Point (5, 5) lies in the 16 pixel margin, where nothing but the background is drawn.
        EXPECT_EQ (image.getPixelAt (5, 5).getARGB(), HubContent::backgroundColour);
        EXPECT_GT (image.getPixelAt (240, 34).getBrightness(), 0.2f) << "title ink near the middle";
        const auto okCentre = content.okButton.getBounds().getCentre();
        // OK's centre is (240, 290), so this samples x = 210: inside the button, which starts at
        // 195, but left of its centred label.
        EXPECT_NE (image.getPixelAt (okCentre.x - 30, okCentre.y).getARGB(), HubContent::backgroundColour);
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
