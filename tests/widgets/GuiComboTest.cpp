/*
 * Checks the option selector, whose rules differ from the drop-down selector's: it stores a pick
 * itself, reports it even when nothing changes, and keeps its menu open until an option is picked.
 * A pick runs from an option through select, which sets the value and calls onChange. The plain
 * fixture drives the combo by direct calls, and the desktop fixture derived from it puts the same
 * combo into a real window to check where the menu opens and when it closes.
 */
#include "ui/GuiCombo.h"
#include "PeerMouse.h"
#include "TestSupport.h"
#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct GuiCombo : ::testing::Test
{
    gui::Combo combo;
    std::vector<juce::String> reported;

    GuiCombo()
    {
        combo.addOption ("1", "Quarter");
        combo.addOption ("2", "Eighth");
        combo.addOption ("3", "Sixteenth");
        combo.setSize (120, 24);
        combo.onChange = [this] (juce::String id) { reported.push_back (id); };
    }
};

TEST_F (GuiCombo, SelectStoresAndAlwaysReports)
{
    // The value and the selected id can differ: after "9" the value holds "9", but no option
    // matches, so the selected id is empty and the selected option is null. Each call adds one
    // report, whether or not it matched.
    const struct { const char* id; const char* selected; } picks[] = {
        { "2", "2" },
        { "2", "2" },   // the same option again still reports
        { "9", "" },    // an unknown id is stored but selects nothing
        { "", "" },
        { "3", "3" },
    };
    std::vector<juce::String> expected;
    for (const auto& p : picks)
    {
        combo.select (p.id);
        expected.push_back (p.id);
        EXPECT_EQ (combo.getValue().toString(), juce::String (p.id));
        EXPECT_EQ (combo.getSelectedId(), juce::String (p.selected));
        EXPECT_EQ (combo.getSelectedOption() != nullptr, juce::String (p.selected).isNotEmpty());
    }
    EXPECT_EQ (reported, expected);
}

TEST_F (GuiCombo, ValueChangeSelectsWhenTheOwnerListens)
{
    // The combo can listen to its own value, but the owner has to register it.
    combo.getValue().addListener (&combo);
    combo.getValue() = "1";
    // JUCE delivers value changes through the message loop, so messages must run before the report
    // arrives.
    EXPECT_TRUE (ov::test::runUntil ([&] { return ! reported.empty(); }));
    EXPECT_EQ (reported.front(), "1");
    combo.getValue().removeListener (&combo);
}

TEST_F (GuiCombo, OptionPressPicksAndMenuLaysOutRows)
{
    // Three rows of 20 px fill the height of 60, and each row takes the menu's full width.
    combo.getMenu().setSize (116, 60);
    auto& option = *combo.getOptions()[1];
    EXPECT_EQ (option.getBounds(), juce::Rectangle<int> (0, 20, 116, 20));
    option.mouseDown (ov::test::mouseEventAt (option, { 5, 5 }));
    EXPECT_EQ (reported, (std::vector<juce::String> { "2" }));
    EXPECT_EQ (combo.getSelectedId(), "2");
}

TEST (GuiComboLayout, RowsAreLaidOutEvenWhenTheMenuKeepsItsSize)
{
    // Ten rows under a 204 px box give the menu its starting size of 200 x 200.
    gui::Combo combo;
    for (int i = 0; i < 10; ++i)
        combo.addOption (juce::String (i), "Option " + juce::String (i));
    // JUCE does not call resized() when the size stays the same, so the rows cannot depend on that
    // call alone. Without another layout step they would keep empty bounds here; the last row
    // belongs at 9 * 20 = 180.
    combo.getMenu().setSize (200, 200);
    EXPECT_EQ (combo.getOptions()[0]->getBounds(), juce::Rectangle<int> (0, 0, 200, 20));
    EXPECT_EQ (combo.getOptions()[9]->getBounds(), juce::Rectangle<int> (0, 180, 200, 20));
}

TEST_F (GuiCombo, PaintsBoxLabelArrowAndOptions)
{
    auto image = ov::test::snapshot (combo, "guicombo_nothing_selected");
    EXPECT_EQ (image.getPixelAt (60, 20), juce::Colour (0xff666666));
    EXPECT_LT (image.getPixelAt (60, 0).getBrightness(), 0.2f); // black outline
    EXPECT_EQ (image.getPixelAt (105, 9), juce::Colours::white);  // the arrow

    combo.select ("3");
    image = ov::test::snapshot (combo, "guicombo_selected");
    // Looks for the label by its bright pixels. The fill has a brightness of 0.4 and the arrow
    // lies right of x 80, so neither is counted.
    int bright = 0;
    for (int x = 4; x < 80; ++x)
        for (int y = 4; y < 20; ++y)
            bright += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
    EXPECT_GT (bright, 0);

    auto& menu = combo.getMenu();
    menu.setSize (116, 60);
    auto& hovered = *combo.getOptions()[0];
    hovered.mouseEnter (ov::test::mouseEventAt (hovered, { 5, 5 }));
    image = ov::test::snapshot (menu, "guicombo_menu_first_hovered");
    // Sampled at x 110, right of the text: y 10 is in the hovered first row and y 30 in the
    // second, which keeps the normal fill.
    EXPECT_EQ (image.getPixelAt (110, 10), juce::Colour (0xffcccccc));
    EXPECT_EQ (image.getPixelAt (110, 30), juce::Colour (0xff666666));
    hovered.mouseExit (ov::test::mouseEventAt (hovered, { 5, 5 }));
}

// Reuses the options and the recorder of the base fixture. The combo belongs to the base, so it
// outlives the window, which is a member here; TearDown takes it out of the window before that is
// destroyed.
struct GuiComboOnDesktop : GuiCombo
{
    std::unique_ptr<ov::test::TestWindow> window, elsewhere;

    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
        window = std::make_unique<ov::test::TestWindow> (juce::Rectangle<int> (40, 40, 200, 200));
        elsewhere = std::make_unique<ov::test::TestWindow> (juce::Rectangle<int> (400, 40, 100, 100));
        combo.setBounds (10, 10, 120, 24); // on screen (50, 50, 120, 24)
        window->addAndMakeVisible (combo);
    }

    void TearDown() override
    {
        // The window is null when SetUp skipped for want of a display, because TearDown runs even
        // then.
        if (window != nullptr)
            window->removeChildComponent (&combo);
    }

    void clickBox() { ov::test::clickOnScreen (*window, { 60, 60 }); }
};

TEST_F (GuiComboOnDesktop, AMenuWithNoRoomBelowTheBoxOpensAboveIt)
{
    // The panel at the screen's bottom: its combo's menu would hang off the screen below.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // The box then starts 30 px above the screen's bottom and ends 6 px above it, far too little
    // for a menu of 60. The press at 20 px above the bottom lands inside the box.
    window->setTopLeftPosition (40, screen.getBottom() - 40);
    auto& menu = combo.getMenu();
    ov::test::clickOnScreen (*window, { 60, screen.getBottom() - 20 });
    ASSERT_TRUE (menu.isOnDesktop());
    // The box's real position is read back, as the window system may not put the window exactly
    // where it was asked to. The menu should end 2 px above the box.
    const auto box = combo.getScreenBounds();
    EXPECT_EQ (menu.getScreenBounds(), juce::Rectangle<int> (52, box.getY() - 2 - 60, 116, 60)) << "box at " << box.toString();
}

TEST_F (GuiComboOnDesktop, MenuOpensBelowTheBoxAndStaysUntilAPick)
{
    auto& menu = combo.getMenu();
    clickBox();
    ASSERT_TRUE (menu.isOnDesktop());
    // The menu is inset by 2 px on each side and hangs 2 px below the box: x is 50 + 2, y is 50 +
    // 24 + 2, and the width is 120 - 4.
    EXPECT_EQ (menu.getScreenBounds(), juce::Rectangle<int> (52, 76, 116, 60));

    // A press in another window leaves the menu open, unlike the list of ui::Combo, which closes
    // on it.
    ov::test::clickOnScreen (*elsewhere, { 450, 90 });
    EXPECT_TRUE (menu.isOnDesktop());

    // A press on the box does not toggle the menu either; it stays open in the same place.
    clickBox();
    EXPECT_TRUE (menu.isOnDesktop());
    EXPECT_EQ (menu.getScreenBounds(), juce::Rectangle<int> (52, 76, 116, 60));

    // 50 px below the menu's top is the middle of the third row, so option "3" is picked.
    ov::test::clickOnScreen (menu, { 60, 76 + 50 });
    EXPECT_TRUE (ov::test::runUntil ([&menu] { return ! menu.isOnDesktop(); }));
    EXPECT_EQ (reported, (std::vector<juce::String> { "3" }));

    // A pick held as a hand holds it: the click after it still opens the menu.
    clickBox();
    ASSERT_TRUE (menu.isOnDesktop());
    // This point is relative to the menu, not to the screen; y 10 is the middle of the first row.
    ov::test::holdThroughPeer (menu, juce::Point<int> (60, 10));
    ASSERT_TRUE (ov::test::runUntil ([&menu] { return ! menu.isOnDesktop(); }));
    clickBox();
    EXPECT_TRUE (menu.isOnDesktop()) << "the click after the pick was lost";
}

TEST_F (GuiComboOnDesktop, NoOptionsGiveAZeroHeightMenu)
{
    gui::Combo empty;
    empty.setBounds (10, 100, 120, 24);
    window->addAndMakeVisible (empty);
    ov::test::clickOnScreen (*window, { 60, 150 });
    EXPECT_TRUE (empty.getMenu().isOnDesktop());
    // The window system gives every window at least one pixel.
    EXPECT_LE (empty.getMenu().getHeight(), 1);
    // The local combo goes out of scope before the window does, so it is removed from its parent
    // first.
    window->removeChildComponent (&empty);
}
} // namespace
