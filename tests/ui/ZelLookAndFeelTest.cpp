/*
 * Draws controls with a ZelLookAndFeel into images in memory and checks chosen pixels, besides
 * looking up a few colours and fonts. Some tests call a drawing method directly through render,
 * which lets them set states such as hover without a mouse; others attach the laf to a real JUCE
 * component and snapshot it. Flat areas are compared by exact colour, while text and marks with
 * soft edges are judged by counting dark pixels. Each test builds its own laf before the
 * components that use it, so it outlives them.
 */
#include "ui/ZelLookAndFeel.h"

#include "Render.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using ov::test::argbAt;
using ov::test::render;

namespace
{
// Brightness is the largest colour channel, so 333333 (0.2) counts as dark and pure red (1.0) does
// not. The area must lie inside the image: JUCE returns transparent black for pixels outside it,
// and those would be counted too.
int darkPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getBrightness() < 0.5f ? 1 : 0;
    return count;
}

// The component needs its bounds set beforehand, since the image takes its size from them. It does
// not have to be on screen.
juce::Image snapshot (juce::Component& c, const juce::String& name)
{
    auto image = c.createComponentSnapshot (c.getLocalBounds());
    ov::test::writeSnapshot (image, name);
    return image;
}
} // namespace

TEST (ZelLookAndFeel, ButtonBackgroundIgnoresTheButtonsOwnColour)
{
    ZelLookAndFeel laf;
    juce::TextButton button ("Apply");
    button.setSize (60, 24);
    const struct { bool highlighted; juce::uint32 fill, outline; } cases[] = {
        { false, 0xffe1e1e1, 0xffadadad },
        { true, 0xffe5f1fb, 0xff0078d7 },
    };
    for (const auto& c : cases)
    {
        const auto image = render (60, 24, [&] (juce::Graphics& g)
        {
            // The red passed in would show at the centre if the method used it. The pressed flag
            // is true in both rows, so the first row also shows that pressing without highlight
            // keeps the plain colours.
            laf.drawButtonBackground (g, button, juce::Colours::red, c.highlighted, true);
        });
        EXPECT_EQ (argbAt (image, 30, 12), c.fill) << c.highlighted;
        // Two opposite corners and a point on the top and left edges: a rounded outline would
        // leave the white background at the corners.
        for (const auto& [x, y] : { std::pair { 0, 0 }, { 59, 23 }, { 30, 0 }, { 0, 12 } })
            EXPECT_EQ (argbAt (image, x, y), c.outline) << c.highlighted << " at " << x << "," << y;
    }
}

TEST (ZelLookAndFeel, TextButtonDrawsItsTextCentredInTheKitFont)
{
    ZelLookAndFeel laf;
    juce::TextButton button ("Apply");
    button.setLookAndFeel (&laf);
    button.setBounds (0, 0, 80, 24);
    const auto image = snapshot (button, "laf-text-button");
    // Detached once the picture is taken: JUCE asserts when a look-and-feel is destroyed while
    // something still refers to it.
    button.setLookAndFeel (nullptr);

    EXPECT_EQ (argbAt (image, 0, 0), 0xffadadadu);
    EXPECT_EQ (argbAt (image, 3, 12), 0xffe1e1e1u);
    // The button is split at its middle, x 40, and centred text must leave strokes in both halves.
    // Outline (ad, 0.68) and fill (e1, 0.88) are both brighter than the 0.5 limit, so neither adds
    // to the counts.
    const auto left = darkPixels (image, { 0, 0, 40, 24 }), right = darkPixels (image, { 40, 0, 40, 24 });
    EXPECT_GT (left, 5);
    EXPECT_GT (right, 5);
    // The name is read from the typeface the font resolves to, not from the font's own settings.
    EXPECT_EQ (laf.getTextButtonFont (button, 24).getTypefacePtr()->getName(), "Tahoma");
}

TEST (ZelLookAndFeel, TextTooWideIsCutNotShortened)
{
    ZelLookAndFeel laf;
    // Twenty wide letters cannot fit in 50 px. The strip probed below spans x 38 to 45, close to
    // the right edge, where cut text must still show full strokes.
    juce::TextButton button ("WWWWWWWWWWWWWWWWWWWW");
    button.setLookAndFeel (&laf);
    button.setBounds (0, 0, 50, 24);
    const auto image = snapshot (button, "laf-text-button-cut");
    button.setLookAndFeel (nullptr);
    // No ellipsis: the glyphs run up to the indent on the right as on the left.
    EXPECT_GT (darkPixels (image, { 38, 4, 8, 16 }), 5);
}

TEST (ZelLookAndFeel, ToggleButtonIsABoxWithAnXWhenOn)
{
    ZelLookAndFeel laf;
    juce::ToggleButton toggle ("A long label that is never drawn");
    toggle.setLookAndFeel (&laf);
    toggle.setBounds (0, 0, 16, 16);

    const auto off = snapshot (toggle, "laf-toggle-off");
    EXPECT_EQ (argbAt (off, 0, 0), 0xffffffffu);
    EXPECT_EQ (argbAt (off, 1, 1), 0xff333333u);
    // The area covers pixels 2 to 13 each way, inside the box line at 1, so the line itself is not
    // counted. The same area is counted again when the toggle is on, and there the X must appear.
    EXPECT_EQ (darkPixels (off, { 2, 2, 12, 12 }), 0);

    toggle.setToggleState (true, juce::dontSendNotification);
    const auto on = snapshot (toggle, "laf-toggle-on");
    toggle.setLookAndFeel (nullptr);
    EXPECT_GT (darkPixels (on, { 2, 2, 12, 12 }), 3);
}

TEST (ZelLookAndFeel, ComboBoxIsAWhiteFieldWithoutArrow)
{
    ZelLookAndFeel laf;
    juce::ComboBox combo;
    combo.setLookAndFeel (&laf);
    combo.addItem ("Violin", 1);
    combo.setSelectedId (1, juce::dontSendNotification);
    combo.setBounds (0, 0, 120, 22);
    const auto image = snapshot (combo, "laf-combo");

    EXPECT_EQ (argbAt (image, 0, 0), 0xff333333u);
    EXPECT_EQ (argbAt (image, 119, 21), 0xff333333u);
    // The strip ends at x 117 and row 18, short of the dark outline on the last column and row,
    // which would otherwise be counted.
    EXPECT_EQ (darkPixels (image, { 100, 3, 18, 16 }), 0) << "no arrow in the button area";
    EXPECT_GT (darkPixels (image, { 1, 1, 60, 20 }), 5) << "the item's text";

    combo.setTextWhenNothingSelected ("Choose");
    // Id 0 means no selection in JUCE, so the combo shows its prompt instead of the item.
    combo.setSelectedId (0, juce::dontSendNotification);
    const auto empty = snapshot (combo, "laf-combo-nothing-selected");
    combo.setLookAndFeel (nullptr);
    // Compared as an exact colour because darkPixels would miss this green: its brightness is
    // 128/255, just over 0.5.
    EXPECT_EQ (argbAt (empty, 40, 11), 0xff008000u);
}

TEST (ZelLookAndFeel, ScrollBarTrackThumbShadowAndGrip)
{
    ZelLookAndFeel laf;
    juce::ScrollBar bar (true);
    // The thumb's position comes from these arguments, so the bar needs no range of its own. The
    // last argument, mouse down, stays false.
    const auto draw = [&] (int thumbStart, int thumbSize, bool over)
    {
        return render (16, 200, [&] (juce::Graphics& g)
        {
            laf.drawScrollbar (g, bar, 0, 0, 16, 200, true, thumbStart, thumbSize, over, false);
        });
    };

    // The thumb covers rows 50 to 89. Row 20 is therefore bare track, row 60 is thumb above the
    // grip, and x 15 at row 70 lies beside the thumb, where the shadow must be darker than the
    // background.
    const auto image = draw (50, 40, false);
    ov::test::writeSnapshot (image, "laf-scrollbar");
    EXPECT_EQ (argbAt (image, 1, 10), 0xff333333u) << "background";
    EXPECT_EQ (argbAt (image, 8, 20), 0xff111111u) << "track";
    EXPECT_EQ (argbAt (image, 8, 60), 0xff666666u) << "thumb";
    EXPECT_LT (image.getPixelAt (15, 70).getBrightness(), juce::Colour (0xff333333).getBrightness()) << "shadow";
    // The grip is three light rows, each with a darker one below, 4 px apart around the thumb's
    // middle: 50 + 40 / 2 = 70 gives 66, 70 and 74.
    for (const int gripRow : { 66, 70, 74 })
        EXPECT_GT (image.getPixelAt (8, gripRow).getBrightness(), image.getPixelAt (8, gripRow + 1).getBrightness()) << gripRow;

    EXPECT_EQ (argbAt (draw (50, 40, true), 8, 60), 0xff919191u) << "thumb under the mouse";

    // A thumb of size 0 still gets its grip, now centred on its start: 50 + 0 / 2 = 50 gives 46,
    // 50 and 54.
    const auto empty = draw (50, 0, false);
    for (const int gripRow : { 46, 50, 54 })
        EXPECT_GT (empty.getPixelAt (8, gripRow).getBrightness(), empty.getPixelAt (8, gripRow + 1).getBrightness()) << gripRow;
}

TEST (ZelLookAndFeel, TooltipIsLeftAlignedTextOnWhite)
{
    ZelLookAndFeel laf;
    // On a red background, any part the tooltip leaves unpainted stays red and fails the check for
    // white in the corner. The empty right half then shows that the text is not centred.
    const auto image = render (120, 20, [&] (juce::Graphics& g) { laf.drawTooltip (g, "Solo", 120, 20); },
                               juce::Colours::red);
    ov::test::writeSnapshot (image, "laf-tooltip");
    EXPECT_EQ (argbAt (image, 119, 0), 0xffffffffu);
    EXPECT_GT (darkPixels (image, { 4, 4, 30, 12 }), 5);
    EXPECT_EQ (darkPixels (image, { 60, 0, 60, 20 }), 0);
}

TEST (ZelLookAndFeel, FrameworkColoursAndFonts)
{
    ZelLookAndFeel laf;
    const struct { int id; juce::uint32 colour; } cases[] = {
        { juce::Label::textColourId, 0xff333333 }, { juce::TextEditor::highlightColourId, 0xff0078de },
        { juce::TextEditor::outlineColourId, 0xff666666 }, { juce::TextButton::buttonColourId, 0xffcccccc },
        { juce::ComboBox::backgroundColourId, 0xffffffff }, { juce::ComboBox::arrowColourId, 0xff333333 },
        { juce::PopupMenu::backgroundColourId, 0xffffffff }, { juce::PopupMenu::textColourId, 0xff333333 },
        { juce::Label::outlineWhenEditingColourId, 0xffff0000 },
    };
    // A failing row prints its id in hex, the form in which JUCE's headers list colour ids.
    for (const auto& c : cases)
        EXPECT_EQ (laf.findColour (c.id).getARGB(), c.colour) << std::hex << c.id;

    EXPECT_EQ (laf.getAlertWindowTitleFont().getHeight(), 25.0f);
    EXPECT_TRUE (laf.getAlertWindowTitleFont().isBold());
    EXPECT_EQ (laf.getPopupMenuFont().getHeight(), 12.0f);
}

TEST (ZelLookAndFeel, AMessageBoxIconLiesWhollyInsideItsRoomLeftOfTheText)
{
    ZelLookAndFeel laf;
    const juce::MessageBoxIconType icons[] = { juce::MessageBoxIconType::InfoIcon, juce::MessageBoxIconType::WarningIcon,
                                               juce::MessageBoxIconType::QuestionIcon };
    for (const auto icon : icons)
    {
        SCOPED_TRACE ((int) icon);
        juce::AlertWindow box ("Brindle", "Please select at least one staff.", icon);
        box.setLookAndFeel (&laf);
        box.addButton ("OK", 0);
        const auto image = snapshot (box, "message-box-" + juce::String ((int) icon) + ".png");
        // The icon is the only saturated colour of the box: its extent, and where the text starts.
        juce::Rectangle<int> iconArea;
        // Starts at the image's width, so the first dark pixel found replaces it and later ones
        // can only move it left.
        int textLeft = image.getWidth();
        for (int y = 0; y < image.getHeight() - 60; ++y) // above the button row
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                // The first coloured pixel starts the icon's extent and later ones widen it. Dark
                // pixels with little colour count as text, except in the outermost columns and
                // rows, where the box's border would pass for it.
                if (pixel.getSaturation() > 0.15f)
                    iconArea = iconArea.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : iconArea.getUnion ({ x, y, 1, 1 });
                else if (pixel.getBrightness() < 0.3f && x > 1 && y > 1 && x < image.getWidth() - 2)
                    textLeft = std::min (textLeft, x);
            }
        // Stops here when no icon was drawn, as the position checks below would then measure an
        // empty rectangle.
        ASSERT_FALSE (iconArea.isEmpty());
        EXPECT_GE (iconArea.getX(), 8) << "cut at the box's left: " << iconArea.toString();
        EXPECT_GE (iconArea.getY(), 8) << "cut at the box's top: " << iconArea.toString();
        // getRight is one past the last coloured column, so at least one clear column is required:
        // an icon ending at column 39 has right 40, and text may start at 41.
        EXPECT_LT (iconArea.getRight(), textLeft) << "runs under the text, which starts at x " << textLeft;
        box.setLookAndFeel (nullptr);
    }
}
