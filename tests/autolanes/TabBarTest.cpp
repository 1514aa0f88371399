// The automation tab bar and the velocity tab: what they show and what they tell the hub.
#include "LaneFixture.h"

#include "products/lmv/curves/automation/AuToolbar.h"
#include "products/lmv/curves/velocity/VelTab.h"

namespace
{
using ov::test::LaneFixture;
using ov::test::mouseAt;

// Records each message as a pair of kind and tab number, in order of arrival.
struct TabChoices : gfx::MessageListener<lmv::au::AuToolbarMsg>
{
    void handleMessage (const lmv::au::AuToolbarMsg& m) override { got.push_back ({ m.kind, m.tabIndex }); }
    std::vector<std::pair<int, int>> got;
};

struct TabBarTest : LaneFixture, ::testing::Test
{
    TabBarTest()
    {
        bar.setSize (400, 20);
        bar.addListener (&choices);
    }

    // Finds the tab by its own number, not by its place in the row; a number without a tab presses
    // nothing.
    void press (int tabIndex)
    {
        for (const auto& tab : bar.getTabs())
            if (tab->getIndex() == tabIndex)
                tab->mouseDown (mouseAt (*tab, 5, 5));
    }

    // Writes each tab as label@x+width, so one comparison covers order, position and size.
    juce::StringArray layout()
    {
        juce::StringArray texts;
        for (const auto& tab : bar.getTabs())
            texts.add (tab->getLabel() + "@" + juce::String (tab->getX()) + "+" + juce::String (tab->getWidth()));
        return texts;
    }

    lmv::au::AuToolbar bar;
    TabChoices choices;
};

TEST_F (TabBarTest, BuiltInTabsShowTheFourShownOnesInARow)
{
    bar.rebuildTabs (lumivar);
    // Tabs are 40 px wide with 5 px between them, so the fourth starts at 3 * 45 = 135.
    EXPECT_EQ (layout(), juce::StringArray ({ "MOD@0+40", "EXP@45+40", "VOL@90+40", "PAN@135+40" }));
    press (4);
    EXPECT_EQ (choices.got, (std::vector<std::pair<int, int>> { { 1, 4 } }));
    // Both start as the opposite of what is expected, so a call that wrote nothing would fail the
    // checks.
    bool self = true, children = false;
    bar.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self); // only the tabs take presses
    EXPECT_TRUE (children);
}

TEST_F (TabBarTest, TabsReportTheirOwnNumberAndFollowTheTabList)
{
    lumivar.tabs.clear();
    lumivar.tabs.add (lmv::makeAuTabConfig (7, 74, "CUT", "Red", true), 12);
    lumivar.tabs.add (lmv::makeAuTabConfig (2, 11, "EXP", "Yellow", false), 12);
    lumivar.tabs.add (lmv::makeAuTabConfig (3, 7, "VOL", "Green", true), 12);
    bar.rebuildTabs (lumivar);
    // The hidden EXP leaves no gap: VOL moves up to x 45. The messages still carry the tabs' own
    // numbers, 7 and 3, and not their places.
    EXPECT_EQ (layout(), juce::StringArray ({ "CUT@0+40", "VOL@45+40" }));
    press (7);
    press (3);
    EXPECT_EQ (choices.got, (std::vector<std::pair<int, int>> { { 1, 7 }, { 1, 3 } }));

    // Hidden in the preferences: gone at the next rebuild.
    lumivar.tabs.clear();
    lumivar.tabs.add (lmv::makeAuTabConfig (7, 74, "CUT", "Red", false), 12);
    bar.rebuildTabs (lumivar);
    EXPECT_TRUE (bar.getTabs().empty());
}

TEST (VelTab, PressesAlternateShowAndHide)
{
    struct Listener : gfx::MessageListener<lmv::KeyEditorHubMsg>
    {
        void handleMessage (const lmv::KeyEditorHubMsg& m) override { got.push_back (m.value); }
        std::vector<int> got;
    } listener;
    // Declared after the listener, so the tab is destroyed first and does not outlive what it
    // reports to.
    lmv::ve::VelTab tab;
    tab.setSize (40, 20);
    tab.addListener (&listener);
    for (int i = 0; i < 3; ++i)
        tab.mouseDown (mouseAt (tab, 5, 5));
    // The values fit a state that starts at 0 and flips after each message: 0 is sent and the
    // state becomes 1, then 1 and 0, then 0 and 1.
    EXPECT_EQ (listener.got, (std::vector<int> { 0, 1, 0 }));
    EXPECT_EQ (tab.getState(), 1);
}
} // namespace
