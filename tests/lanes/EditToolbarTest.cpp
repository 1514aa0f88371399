/*
 * Tests the edit toolbar together with the editor state it shares. The bar takes its tool from
 * that state when built, follows later changes to it, and writes clicks back. The fixture
 * therefore stores the tool before it makes the bar. Colours and icons are read from pixels
 * painted into an image, so the bar is never put on screen.
 */
#include "ScoreFixture.h"

#include "products/lmv/editor/shell/EditToolbar.h"
#include "products/lmv/state/EditorValueTexts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using lmv::sid::activeTool;

struct Toolbar : ::testing::Test
{
    ov::test::ScoreFixture f;

    std::unique_ptr<lmv::EditToolbar> make (juce::String tool)
    {
        f.context.keyEditorState.setProperty (activeTool, tool, nullptr);
        auto bar = std::make_unique<lmv::EditToolbar> (f.context.keyEditorState);
        bar->setSize (lmv::EditToolbar::preferredWidth, 40);
        return bar;
    }

    // Asks buttons 0 to 2 in turn and returns the first selected one, or -1 when none is.
    static int selectedTool (lmv::EditToolbar& bar)
    {
        for (int tool = 0; tool < 3; ++tool)
            if (bar.getButton (tool).isSelected())
                return tool;
        return -1;
    }

    // Calling paint directly leaves the child components out, so the top right pixel shows the
    // bar's own background.
    static juce::uint32 background (lmv::EditToolbar& bar)
    {
        juce::Image image (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
        juce::Graphics g (image);
        bar.paint (g);
        return image.getPixelAt (bar.getWidth() - 1, 0).getARGB();
    }
};

TEST_F (Toolbar, OpensWithTheStoredToolButNeverScissors)
{
    struct Case { const char* stored; const char* after; int selected; };
    // Scissors is replaced by Pointer in the state itself. Lasso also shows button 0 as selected,
    // but its stored text stays as it was.
    for (const auto c : { Case { "Scissors", "Pointer", 0 }, Case { "Phantom", "Phantom", 1 }, Case { "Lasso", "Lasso", 0 } })
    {
        auto bar = make (c.stored);
        EXPECT_EQ (f.context.keyEditorState[activeTool].toString(), c.after) << c.stored;
        EXPECT_EQ (selectedTool (*bar), c.selected) << c.stored;
        EXPECT_FALSE (bar->getButton (lmv::editToolScissors).isVisible());
    }
}

TEST_F (Toolbar, FollowsTheStateAndWritesClicks)
{
    auto bar = make ("Pointer");
    EXPECT_EQ (background (*bar), juce::Colour (0xff666666).darker (0.6f).getARGB());
    f.context.keyEditorState.setProperty (activeTool, "Phantom", nullptr);
    // No message loop runs in between, so the bar has to update within the setProperty call.
    EXPECT_EQ (selectedTool (*bar), 1);
    EXPECT_EQ (background (*bar), juce::Colour (0xff009640).darker (0.6f).getARGB());

    bar->getButton (lmv::editToolPointer).onClick();
    EXPECT_EQ (f.context.keyEditorState[activeTool].toString(), "Pointer");
    EXPECT_EQ (selectedTool (*bar), 0);
    bar->getButton (lmv::editToolPointer).onClick(); // again: nothing changes
    EXPECT_EQ (selectedTool (*bar), 0);
}

TEST_F (Toolbar, LayoutAndSnapshot)
{
    auto bar = make ("Phantom");
    EXPECT_EQ (bar->getButton (0).getBounds(), juce::Rectangle<int> (2, 2, 34, 36));
    // The first button ends at 2 + 34 = 36, and a gap of 2 puts the second at 38. That one ends at
    // 72, and the snap toolbar starts 4 further on, at the bar's full height of 40.
    EXPECT_EQ (bar->getButton (1).getBounds(), juce::Rectangle<int> (38, 2, 34, 36));
    EXPECT_EQ (bar->getSnapToolbar().getBounds(), juce::Rectangle<int> (76, 0, 128, 40));
    juce::Image image (juce::Image::ARGB, bar->getWidth(), bar->getHeight(), true);
    {
        // The inner scope ends the Graphics object before the image is saved and its pixels are
        // read.
        juce::Graphics g (image);
        bar->paintEntireComponent (g, false);
    }
    ov::test::writeSnapshot (image, "edit_toolbar.png");
    // Both shown buttons carry a light icon on their dark body.
    for (int tool : { 0, 1 })
    {
        // A button covers 34 x 36 = 1224 pixels, of which more than 40 must be brighter than 0.8,
        // so a few bright edge pixels are not enough.
        int light = 0;
        const auto r = bar->getButton (tool).getBounds();
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                light += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
        EXPECT_GT (light, 40) << tool;
    }
}
} // namespace
