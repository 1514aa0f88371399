/*
 * Checks that a watcher reports mouse presses that land outside one watched component, in its own
 * window or in another. The fixture opens two real windows, watches a panel in the first and
 * counts the reports in outside. The tests press at screen positions and then change what is
 * watched: the panel is hidden, unwatched, watched twice or deleted, or the watcher itself is
 * destroyed.
 */
#include "ui/ClickOutsideWatcher.h"
#include "TestSupport.h"
#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Two windows: a panel inside the first is watched, the second is "elsewhere".
struct ClickOutside : ::testing::Test
{
    std::unique_ptr<ov::test::TestWindow> window, other;
    std::unique_ptr<juce::Component> panel;
    ClickOutsideWatcher watcher;
    int outside = 0;

    void SetUp() override
    {
        // Skipping here leaves out the test body, but googletest still calls TearDown, so that
        // must work with nothing set up.
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";

        window = std::make_unique<ov::test::TestWindow> (juce::Rectangle<int> (50, 50, 200, 200));
        other = std::make_unique<ov::test::TestWindow> (juce::Rectangle<int> (300, 50, 100, 100));
        panel = std::make_unique<juce::Component>();
        panel->setBounds (20, 20, 100, 100);
        window->addAndMakeVisible (*panel);
        watcher.onClickOutside = [this] { ++outside; };
        watcher.watch (panel.get());
    }

    void TearDown() override
    {
        watcher.watch (nullptr);
    }
};

TEST_F (ClickOutside, ReportsPressesOutsideTheWatchedComponentOnly)
{
    // The panel covers x and y from 70 to 169 on screen: the window starts at 50, the panel at 20
    // inside it, and it is 100 wide. So 169 is still inside and 170 is outside. The expected
    // numbers are running totals, so the order of the rows matters.
    const struct { juce::Component* window; juce::Point<int> screen; int expected; } presses[] = {
        { window.get(), { 100, 100 }, 0 },  // inside the panel
        { window.get(), { 70, 70 }, 0 },    // its top-left corner pixel
        { window.get(), { 169, 169 }, 0 },  // its bottom-right corner pixel
        { window.get(), { 170, 100 }, 1 },  // just right of it, same window
        { window.get(), { 60, 60 }, 2 },    // same window, above-left
        { other.get(), { 350, 100 }, 3 },   // another window
    };
    for (const auto& p : presses)
    {
        ov::test::clickOnScreen (*p.window, p.screen);
        EXPECT_EQ (outside, p.expected) << p.screen.toString();
    }
}

TEST_F (ClickOutside, HiddenOrUnwatchedComponentReportsNothing)
{
    // The panel is still being watched here; being hidden is enough to silence the reports.
    panel->setVisible (false);
    ov::test::clickOnScreen (*other, { 350, 100 });
    EXPECT_EQ (outside, 0);

    panel->setVisible (true);
    watcher.watch (nullptr);
    ov::test::clickOnScreen (*other, { 350, 100 });
    EXPECT_EQ (outside, 0);

    watcher.watch (panel.get());
    ov::test::clickOnScreen (*other, { 350, 100 });
    EXPECT_EQ (outside, 1);
}

TEST_F (ClickOutside, WatchingAgainDoesNotReportTwice)
{
    // SetUp already watches this panel. A second registration would make one press count twice.
    watcher.watch (panel.get());
    ov::test::clickOnScreen (*other, { 350, 100 });
    EXPECT_EQ (outside, 1);
}

TEST_F (ClickOutside, DeletedComponentIsForgotten)
{
    // The panel is destroyed while it is still watched, so the watcher has to drop it by itself
    // and not follow a dangling pointer on the next press.
    panel.reset();
    ov::test::clickOnScreen (*other, { 350, 100 });
    EXPECT_EQ (outside, 0);
}

TEST_F (ClickOutside, DestroyedWatcherStopsListening)
{
    // A separate counter is needed because the fixture's own watcher also sees these presses and
    // adds to outside.
    int calls = 0;
    {
        ClickOutsideWatcher shortLived;
        shortLived.onClickOutside = [&] { ++calls; };
        shortLived.watch (panel.get());
        ov::test::clickOnScreen (*other, { 350, 100 });
    }
    ov::test::clickOnScreen (*other, { 350, 100 });
    EXPECT_EQ (calls, 1);
}
} // namespace
