/*
 * Checks the drop-down selector at three levels: the choice logic by direct calls, the painting by
 * reading pixels from snapshots, and the list as a real desktop window driven by presses. A pick
 * goes from a list row to the box, which reports it through onChange only if the id differs from
 * the selected one. The box never adopts the id itself; the owner has to call setSelectedId, as
 * the desktop fixture does.
 */
#include "ui/Combo.h"
#include "PeerMouse.h"
#include "TestSupport.h"
#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace
{
// One pick: the id selected beforehand, the id chosen, and whether onChange should run.
struct PickCase
{
    const char* selected;
    const char* picked;
    bool reported;

    friend std::ostream& operator<< (std::ostream& os, const PickCase& c)
    {
        return os << "selected \"" << c.selected << "\" picked \"" << c.picked << "\"";
    }
};

class ComboPick : public ::testing::TestWithParam<PickCase> {};

TEST_P (ComboPick, ReportsOnlyADifferentIdAndKeepsTheSelection)
{
    ui::Combo combo;
    combo.addItem ("off", "Off");
    combo.addItem ("8", "1/8");
    combo.setSelectedId (GetParam().selected);
    // Empty until the callback runs, so "no report" cannot be confused with a report of an empty
    // id.
    std::optional<juce::String> reported;
    combo.onChange = [&] (juce::String id) { reported = id; };

    combo.choose (GetParam().picked);
    EXPECT_EQ (reported.has_value(), GetParam().reported);
    if (GetParam().reported)
    {
        EXPECT_EQ (*reported, juce::String (GetParam().picked));
    }
    // The selection is unchanged even after a report, because this test's callback does not adopt
    // the new id.
    EXPECT_EQ (combo.getSelectedId(), juce::String (GetParam().selected));
}

// The comparison is on ids alone. Two empty ids count as the same, so nothing is reported, while
// "gone" matches no item yet still differs from "8" and so lets the pick through.
INSTANTIATE_TEST_SUITE_P (Cases, ComboPick, ::testing::Values (
    PickCase { "off", "off", false },
    PickCase { "off", "8", true },
    PickCase { "8", "off", true },
    PickCase { "", "", false },
    PickCase { "", "8", true },
    PickCase { "gone", "8", true }));

TEST (Combo, FindsTheFirstItemWithAnId)
{
    ui::Combo combo;
    // Duplicate ids are accepted; the later item stays in the list but cannot be found by its id.
    combo.addItem ("a", "First");
    combo.addItem ("a", "Second");
    ASSERT_NE (combo.findItem ("a"), nullptr);
    EXPECT_EQ (combo.findItem ("a")->label, "First");
    EXPECT_EQ (combo.findItem ("b"), nullptr);
    combo.choose ("b"); // no callback set: nothing happens
}

// Paint checks on an 80 x 20 box.
struct ComboPaint : ::testing::Test
{
    ui::Combo combo;
    ComboPaint()
    {
        combo.setSize (80, 20);
        combo.addItem ("off", "Off");
        combo.addItem ("8", "1/8");
        // The reference id marks the choice that is drawn in the light style; another known
        // selection gets the dark fill and the heavy outline.
        combo.setReferenceId ("off");
    }

    // Counts the pixels brighter than 0.8, which finds white text without depending on the font's
    // shapes. The box fills stay well below that: 0x88 is about 0.53 and 0x66 is 0.4. The right
    // and bottom edges are not included.
    static int brightPixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
        return n;
    }
};

TEST_F (ComboPaint, ReferenceSelectionIsDrawnLightWithTopLine)
{
    combo.setSelectedId ("off");
    const auto image = ov::test::snapshot (combo, "combo_reference");
    EXPECT_EQ (image.getPixelAt (60, 15), juce::Colour (0xff888888));
    // The line is 60 % white over the fill: 136 + 0.6 * 119 is about 207 per channel. The
    // comparison is a near one because blending rounds. The label area checked below starts at y
    // 4, under this line.
    EXPECT_TRUE (ov::test::coloursNear (image.getPixelAt (40, 2), juce::Colour (0xff888888).overlaidWith (juce::Colour (0x99ffffff))));
    EXPECT_EQ (image.getPixelAt (72, 8), juce::Colour (0xffffffff)); // the arrow
    EXPECT_GT (brightPixels (image, { 4, 4, 40, 12 }), 0);           // the label
    EXPECT_EQ (image.getPixelAt (2, 10), juce::Colour (0xff888888)); // no heavy outline
}

TEST_F (ComboPaint, OtherSelectionGetsTheDarkFillAndHeavyOutline)
{
    combo.setSelectedId ("8");
    const auto image = ov::test::snapshot (combo, "combo_selected");
    EXPECT_EQ (image.getPixelAt (60, 15), juce::Colour (0xff666666));
    EXPECT_EQ (image.getPixelAt (40, 2), juce::Colour (0xff666666)); // no top line
    EXPECT_LT (image.getPixelAt (1, 10).getBrightness(), 0.1f);     // heavy outline
    EXPECT_GT (brightPixels (image, { 4, 4, 40, 12 }), 0);
}

TEST_F (ComboPaint, UnknownSelectionShowsOnlyTheArrow)
{
    combo.setSelectedId ("gone");
    const auto image = ov::test::snapshot (combo, "combo_unknown_selection");
    // The area ends at x 64, short of the arrow, so a count of zero means that no label was drawn.
    EXPECT_EQ (brightPixels (image, { 4, 4, 60, 12 }), 0);
    EXPECT_EQ (image.getPixelAt (72, 8), juce::Colour (0xffffffff));
}

TEST_F (ComboPaint, EmptyIdsAreTheReferenceStyleAndHoverBrightens)
{
    // Neither id is set, so the selected id equals the reference id and the light style applies.
    ui::Combo plain;
    plain.setSize (80, 20);
    auto image = ov::test::snapshot (plain, "combo_default");
    EXPECT_EQ (image.getPixelAt (60, 15), juce::Colour (0xff888888));

    plain.mouseEnter (ov::test::mouseEventAt (plain, { 10, 10 }));
    image = ov::test::snapshot (plain, "combo_default_hover");
    EXPECT_EQ (image.getPixelAt (60, 15), juce::Colour (0xff888888).brighter (0.12f));
    plain.mouseExit (ov::test::mouseEventAt (plain, { 10, 10 }));
    image = plain.createComponentSnapshot (plain.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (60, 15), juce::Colour (0xff888888));
}

TEST (ComboPopUpMenu, PressesOutsideItsBoundsDismissIt)
{
    // The menu is given a pointer to the items, so the vector is declared first and outlives it.
    std::vector<ui::ComboItem> items { { "a", "A" }, { "b", "B" } };
    ui::ComboPopUpMenu menu (&items);
    menu.setSize (80, 40);
    // The size is set first because the rows take their width from it: the second row comes out as
    // 80 wide at y 20.
    menu.buildOptionRects();
    int dismissals = 0;
    menu.onDismiss = [&] { ++dismissals; };

    menu.mouseDown (ov::test::mouseEventAt (menu, { 40, 20 }));
    EXPECT_EQ (dismissals, 0);
    // With a height of 40, y 60 lies below the menu. The handler has to compare the position with
    // its own bounds, as a press it receives is not always inside them.
    menu.mouseDown (ov::test::mouseEventAt (menu, { 40, 60 }));
    EXPECT_EQ (dismissals, 1);

    ASSERT_EQ (menu.getOptionRects().size(), 2u);
    EXPECT_EQ (menu.getOptionRects()[1]->getBounds(), juce::Rectangle<int> (0, 20, 80, 20));
    EXPECT_EQ (menu.getOptionRects()[1]->label, "B");
}

TEST (ComboPopUpMenu, OpensAboveAComboAtTheScreensBottom)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    std::vector<ui::ComboItem> items { { "a", "A" }, { "b", "B" }, { "c", "C" } };
    ui::ComboPopUpMenu menu (&items);
    // The box touches the bottom of the usable screen, so three rows of 20 px cannot fit below it.
    // The list then ends exactly where the box begins.
    const juce::Rectangle<int> combo (100, screen.getBottom() - 20, 80, 20);
    menu.show (combo);
    EXPECT_TRUE (screen.contains (menu.getScreenBounds())) << menu.getScreenBounds().toString();
    EXPECT_EQ (menu.getScreenBounds().getBottom(), combo.getY());
}

TEST (ComboPopUpMenu, RowsPaintTheirLabelAndHover)
{
    std::vector<ui::ComboItem> items { { "a", "Alpha" }, { "b", "Beta" } };
    ui::ComboPopUpMenu menu (&items);
    menu.setSize (80, 40);
    menu.buildOptionRects();
    auto& row = *menu.getOptionRects()[1];
    row.mouseEnter (ov::test::mouseEventAt (row, { 5, 5 }));
    const auto image = ov::test::snapshot (menu, "combo_popup_hover_second");
    // Both samples are at x 78, right of the text: y 2 is in the first row and y 22 in the second.
    // Hover lays 20 % white over 0x33, so 51 + 0.2 * 204 gives about 92.
    EXPECT_EQ (image.getPixelAt (78, 2), juce::Colour (0xff333333));
    EXPECT_TRUE (ov::test::coloursNear (image.getPixelAt (78, 22), juce::Colour (0xff333333).overlaidWith (juce::Colour (0x33ffffff))));
}

// The list as a real desktop window, driven through real presses.
struct ComboOnDesktop : ::testing::Test
{
    std::unique_ptr<ov::test::TestWindow> window, elsewhere;
    std::unique_ptr<ui::Combo> combo;
    std::vector<juce::String> reported;

    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";

        window = std::make_unique<ov::test::TestWindow> (juce::Rectangle<int> (40, 40, 200, 200));
        elsewhere = std::make_unique<ov::test::TestWindow> (juce::Rectangle<int> (400, 40, 100, 100));
        combo = std::make_unique<ui::Combo>();
        combo->addItem ("off", "Off");
        combo->addItem ("4", "1/4");
        combo->addItem ("8", "1/8");
        combo->setReferenceId ("off");
        combo->setSelectedId ("off");
        combo->setBounds (10, 10, 80, 20); // on screen (50, 50, 80, 20)
        // Plays the owner's part by adopting each reported id. Without this, picking the same row
        // twice would be reported twice.
        combo->onChange = [this] (juce::String id)
        {
            reported.push_back (id);
            combo->setSelectedId (id);
        };
        window->addAndMakeVisible (*combo);
    }

    void clickBox() { ov::test::clickOnScreen (*window, { 60, 60 }); }
    // Presses the middle of a row, counted from 0. The list starts at y 70 on screen and rows are
    // 20 high, so row 2 is pressed at y 120. The assertion returns from this helper only; the
    // calling test goes on after a failure.
    void clickRow (int row)
    {
        auto* list = combo->getPopUp();
        ASSERT_NE (list, nullptr);
        ov::test::clickOnScreen (*list, { 60, 70 + 20 * row + 10 });
    }
};

TEST_F (ComboOnDesktop, ClickOpensTheListUnderTheBox)
{
    clickBox();
    ASSERT_TRUE (combo->isPopUpShowing());
    // The box ends at y 70, where the list begins, with the same left edge and width. Three rows
    // of 20 give the height of 60.
    EXPECT_EQ (combo->getPopUp()->getScreenBounds(), juce::Rectangle<int> (50, 70, 80, 60));
    EXPECT_EQ (combo->getPopUp()->getOptionRects().size(), 3u);
    EXPECT_TRUE (combo->getPopUp()->isAlwaysOnTop());
}

TEST_F (ComboOnDesktop, PickingReportsAndCloses)
{
    // The rows build on each other: reported holds everything since the start of the test, and
    // each pick starts from the selection the previous one left.
    const struct { int row; std::vector<juce::String> reported; const char* shown; } picks[] = {
        { 2, { "8" }, "8" },        // another item: reported, the owner adopts it
        { 2, { "8" }, "8" },        // the same item again: closes without a report
        { 0, { "8", "off" }, "off" },
    };
    for (const auto& p : picks)
    {
        clickBox();
        clickRow (p.row);
        // Messages are run until the list has closed, since it need not be gone the moment the
        // press returns. After that getPopUp() is null, so a list pointer must not be kept across
        // a pick.
        EXPECT_TRUE (ov::test::runUntil ([this] { return ! combo->isPopUpShowing(); }));
        EXPECT_EQ (combo->getPopUp(), nullptr);
        EXPECT_EQ (reported, p.reported);
        EXPECT_EQ (combo->getSelectedId(), juce::String (p.shown));
    }
}

TEST_F (ComboOnDesktop, APickHeldAsAHandHoldsItLosesNoLaterClick)
{
    clickBox();
    auto* list = combo->getPopUp();
    ASSERT_NE (list, nullptr);
    // The peer helper takes a position inside the list, so the screen point (60, 120) is converted
    // first; with the list at (50, 70) it becomes (10, 50), in the third row.
    ov::test::holdThroughPeer (*list, list->getLocalPoint (nullptr, juce::Point<int> (60, 70 + 20 * 2 + 10)));
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! combo->isPopUpShowing(); }));
    EXPECT_EQ (reported, std::vector<juce::String> { "8" });

    clickBox();
    EXPECT_TRUE (combo->isPopUpShowing()) << "the click after the pick was lost";
}

TEST_F (ComboOnDesktop, ClickingTheBoxTogglesTheList)
{
    clickBox();
    EXPECT_TRUE (combo->isPopUpShowing());
    // This press is outside the list and also on the box. It must leave the list closed, not close
    // it and open it again.
    clickBox();
    EXPECT_FALSE (combo->isPopUpShowing());
    clickBox();
    EXPECT_TRUE (combo->isPopUpShowing());
    EXPECT_TRUE (reported.empty());
}

TEST_F (ComboOnDesktop, ClickElsewhereClosesTheList)
{
    clickBox();
    ov::test::clickOnScreen (*window, { 200, 200 }); // same window, outside box and list
    EXPECT_FALSE (combo->isPopUpShowing());

    clickBox();
    ov::test::clickOnScreen (*elsewhere, { 450, 90 });
    EXPECT_FALSE (combo->isPopUpShowing());

    // Closed lists stop listening to the desktop: later presses change nothing.
    ov::test::clickOnScreen (*elsewhere, { 450, 90 });
    EXPECT_TRUE (reported.empty());
}

// The rows are made when the list opens, so a new item shows only after closing and opening again,
// which the two clicks below do.
TEST_F (ComboOnDesktop, OpenListDoesNotSeeLaterItems)
{
    clickBox();
    combo->addItem ("16", "1/16");
    EXPECT_EQ (combo->getPopUp()->getOptionRects().size(), 3u);
    clickBox();
    clickBox();
    EXPECT_EQ (combo->getPopUp()->getOptionRects().size(), 4u);
}

TEST_F (ComboOnDesktop, EmptyComboOpensAZeroHeightList)
{
    ui::Combo empty;
    empty.setBounds (10, 100, 80, 20);
    window->addAndMakeVisible (empty);
    // The box is at (50, 140) on screen and 20 high, so y 150 is its middle.
    ov::test::clickOnScreen (*window, { 60, 150 });
    ASSERT_NE (empty.getPopUp(), nullptr);
    EXPECT_TRUE (empty.isPopUpShowing());
    EXPECT_LE (empty.getPopUp()->getHeight(), 1); // the window system gives every window a pixel
    // The local combo is destroyed at the end of this test, before the window, so it is taken out
    // of its parent first.
    window->removeChildComponent (&empty);
}

TEST_F (ComboOnDesktop, DestroyingAnOpenComboClosesItsList)
{
    clickBox();
    ASSERT_TRUE (combo->isPopUpShowing());
    // The count includes the test windows as well as the open list, so only the difference of one
    // matters.
    const auto windowsBefore = juce::Desktop::getInstance().getNumComponents();
    combo.reset();
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore - 1);
    ov::test::clickOnScreen (*elsewhere, { 450, 90 }); // the listener is gone with it
}
} // namespace
