/*
 * Checks tabs, the themed text editor and the expanded window through their state and through
 * pixels of rendered snapshots. Exact colours are compared where one opaque colour is painted, and
 * near matches where translucent layers are blended. For the editor, choosing a theme and applying
 * it are separate steps, and the tests check the colours after each.
 */
#include "ui/DarkTextEditor.h"
#include "ui/ExpandedWindow.h"
#include "ui/Fonts.h"
#include "ui/Tab.h"
#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Records what the base class passes to its two hooks. The area is filled in by painting, so it is
// valid only after a snapshot.
struct RecordingTab : gui::Tab
{
    std::vector<int> changes;
    juce::Rectangle<float> contentArea;

    void stateChanged (int s) override { changes.push_back (s); }
    void paintContent (juce::Graphics&, juce::Rectangle<float> area) override { contentArea = area; }
};

// A tab starts in state 0, so the first 0 is no change, and each repeated value is dropped as
// well.
TEST (Tab, ReportsOnlyRealStateChanges)
{
    RecordingTab tab;
    for (int s : { 0, 1, 1, 0, 0, 1 })
        tab.setState (s);
    EXPECT_EQ (tab.changes, (std::vector<int> { 1, 0, 1 }));
    EXPECT_EQ (tab.getState(), 1);
}

TEST (Tab, ActiveTabIsLitAndItsContentShifted)
{
    RecordingTab tab;
    tab.setSize (60, 24);
    const juce::Colour grey (0xff666666);

    auto image = ov::test::snapshot (tab, "tab_inactive");
    EXPECT_EQ (image.getPixelAt (30, 12), grey);
    const auto outline = grey.overlaidWith (juce::Colour (0x66000000));
    // Blending a translucent outline can round differently from overlaidWith, hence the tolerance.
    EXPECT_TRUE (ov::test::coloursNear (image.getPixelAt (30, 0), outline));
    EXPECT_TRUE (ov::test::coloursNear (image.getPixelAt (0, 0), outline)); // square top corners
    EXPECT_EQ (tab.contentArea, juce::Rectangle<float> (0, 0, 60, 24));

    tab.setState (1);
    image = ov::test::snapshot (tab, "tab_active");
    EXPECT_TRUE (ov::test::coloursNear (image.getPixelAt (30, 12), grey.overlaidWith (juce::Colour (0x66ffffff))));
    // The active content moves by one pixel both ways and keeps its full size, so it reaches one
    // pixel past the right and bottom edges.
    EXPECT_EQ (tab.contentArea, juce::Rectangle<float> (1, 1, 60, 24));

    tab.colour = juce::Colour (0xff224488);
    tab.setState (0);
    image = ov::test::snapshot (tab, "tab_inactive_blue");
    EXPECT_EQ (image.getPixelAt (30, 12), juce::Colour (0xff224488));
    // Rounded bottom corners leave the very corner pixel unpainted.
    EXPECT_LT (image.getPixelAt (59, 23).getAlpha(), 0x80);
}

struct PaletteCase
{
    int colourId;
    juce::uint32 dark, light;
};

TEST (DarkTextEditor, ThemeTakesEffectOnlyWhenApplied)
{
    const PaletteCase palette[] = {
        { juce::TextEditor::backgroundColourId, 0xff333333, 0xffffffff },
        { juce::TextEditor::textColourId, 0xffffffff, 0xff333333 },
        { juce::TextEditor::highlightColourId, 0xffcccccc, 0xffcccccc },
        { juce::TextEditor::highlightedTextColourId, 0xff333333, 0xffffffff },
        { juce::TextEditor::outlineColourId, 0xff111111, 0xffcccccc },
        { juce::TextEditor::focusedOutlineColourId, 0xffd3d3d3, 0xffd3d3d3 },
        { juce::CaretComponent::caretColourId, 0xffffffff, 0xff000000 },
    };
    // Looks up every colour in the table for one theme, and names the colour id and theme when one
    // differs.
    auto expectPalette = [&] (const DarkTextEditor& editor, bool light)
    {
        for (const auto& p : palette)
            EXPECT_EQ (editor.findColour (p.colourId).getARGB(), light ? p.light : p.dark)
                << std::hex << p.colourId << (light ? " light" : " dark");
    };

    DarkTextEditor editor;
    expectPalette (editor, false);
    editor.setTheme (1);
    // The theme is only stored so far, so the dark colours must still be in place.
    expectPalette (editor, false);
    editor.applyTheme();
    expectPalette (editor, true);
    editor.setTheme (7); // anything but light is dark
    editor.applyTheme();
    expectPalette (editor, false);
}

TEST (DarkTextEditor, UsesTheKitFontAndRecoloursExistingText)
{
    DarkTextEditor editor;
    editor.setSize (120, 24);
    EXPECT_EQ (editor.getFont().getHeight(), gfx::getFont (14).getHeight());
    EXPECT_EQ (editor.getFont().getTypefaceName(), gfx::getFont (14).getTypefaceName());

    editor.setText ("MMMMMMMM", false);
    // Renders the text once under the dark theme, so the switch below acts on text that has
    // already been drawn.
    ov::test::snapshot (editor, "darktexteditor_dark");
    editor.setTheme (1);
    editor.applyTheme();
    const auto image = ov::test::snapshot (editor, "darktexteditor_light");

    // Text typed under the dark theme must not stay white on the light background.
    bool darkInk = false;
    // The scan stays 4 px inside the edges to keep clear of the outline. One pixel below half
    // brightness is enough, as the light theme's text colour 0x333333 has a brightness of 0.2.
    for (int x = 4; x < 60; ++x)
        for (int y = 4; y < 20; ++y)
            darkInk = darkInk || image.getPixelAt (x, y).getBrightness() < 0.5f;
    EXPECT_TRUE (darkInk);
}

// The area is empty until it is set. The flag picks between a black border and a fully transparent
// one, so only the alpha matters in the second case.
TEST (ExpandedWindow, KeepsItsAreaAndGivesBorderColours)
{
    gui::ExpandedWindow window;
    EXPECT_TRUE (window.getArea().isEmpty());
    window.setArea ({ 10, 20, 400, 400 });
    EXPECT_EQ (window.getArea(), juce::Rectangle<int> (10, 20, 400, 400));
    EXPECT_EQ (window.getBorderColour (true), juce::Colours::black);
    EXPECT_EQ (window.getBorderColour (false).getAlpha(), 0);
}
} // namespace
