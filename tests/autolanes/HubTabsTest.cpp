// The tab bar and the velocity tab in the key-editor hub: where they sit and what a press does to
// the staves' lanes.
#include "LaneFixture.h"
#include "RecordingLumivar.h"
#include "TestSupport.h"

#include "products/lmv/curves/automation/AutomationLane.h"
#include "products/lmv/editor/shell/KeyEditorWin.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using ov::test::mouseAt;

// Puts a real key-editor window over a recording product. The tests press tabs or send toolbar
// messages, then read the outcome back from the active tab, the staves' metadata or the visible
// lanes. Each test gets its own preferences file in a temporary home, so saved tabs do not leak
// between tests.
class HubTabs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, which would otherwise reach
        // through a null window in hub().
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
        product.loadSuiteScore();
        product.tabs.reload();
        window = std::make_unique<lmv::KeyEditorWin> (product, lmv::KeyEditorContext (product.score, &styles));
        window->setBounds (100, 100, 800, 600);
    }

    lmv::KeyEditorHub& hub() { return window->getHub(); }

    /** "showLane" and "automationLaneControl" of every staff, as "lane/control". */
    juce::StringArray lanes()
    {
        juce::StringArray result;
        // A track adds at most one entry, for its first staff child, and a track without a staff
        // adds none.
        for (const auto& track : product.score.getTrackList())
            if (const auto staff = track.getChildWithName (lmv::sid::STAFF); staff.isValid())
            {
                const auto meta = staff.getChildWithName (lmv::sid::STAFF_META_DATA);
                result.add (meta[lmv::sid::showLane].toString() + "/" + meta[lmv::sid::automationLaneControl].toString());
            }
        return result;
    }

    // The order matters: product takes its preferences path from home, and window, declared last,
    // is destroyed before the product and styles it was built on.
    ov::test::ScopedTempHome home;
    ov::test::RecordingLumivar product { home.path().getChildFile ("prefs.xml") };
    lmv::TrackStyleSvc styles;
    std::unique_ptr<lmv::KeyEditorWin> window;
};

TEST_F (HubTabs, SitAfterTheEditorsInsetAtTopAndBottom)
{
    EXPECT_EQ (hub().getAuToolbar().getBounds(), juce::Rectangle<int> (70, 0, 700, 30));
    // 570 is the window height of 600 less the tab's own 30.
    EXPECT_EQ (hub().getVelTab().getBounds(), juce::Rectangle<int> (70, 570, 40, 30));
    EXPECT_EQ (hub().getAuToolbar().getTabs().size(), 4u);
}

TEST_F (HubTabs, TabPressesSwitchTheStavesLanes)
{
    // Index 3 is the fourth tab, whose id is 4 because ids start at 1; it carries controller 10.
    auto& pan = *hub().getAuToolbar().getTabs()[3];
    pan.mouseDown (mouseAt (pan, 5, 5));
    EXPECT_EQ (product.tabs.getActiveTab(), 4);
    EXPECT_EQ (lanes(), juce::StringArray ({ "Automation/10", "Automation/10" }));

    auto& velocity = hub().getVelTab();
    velocity.mouseDown (mouseAt (velocity, 5, 5));
    EXPECT_TRUE (lanes()[0].startsWith ("Velocity/"));
    // A second press on the velocity tab closes the lane again.
    velocity.mouseDown (mouseAt (velocity, 5, 5));
    EXPECT_TRUE (lanes()[0].startsWith ("None/"));
}

TEST_F (HubTabs, ReloadShowsTheSavedTabs)
{
    product.tabs.clear();
    product.tabs.add (lmv::makeAuTabConfig (1, 74, "CUT", "Red", true), 12);
    product.tabs.add (lmv::makeAuTabConfig (2, 7, "VOL", "Green", false), 12);
    product.tabs.save();
    // Emptying the list after the save means the tab found below can only come from the
    // preferences. Of the two saved, the one added with false gets no tab in the bar.
    product.tabs.clear();
    hub().reloadAutomationTabs();
    ASSERT_EQ (hub().getAuToolbar().getTabs().size(), 1u);
    EXPECT_EQ (hub().getAuToolbar().getTabs()[0]->getLabel(), "CUT");
}

TEST_F (HubTabs, LanesFollowATabGivenAnotherControllerInThePreferences)
{
    // Lists the controllers on view, one entry per visible lane. A lane counts only if its overlay
    // is visible too, so two staves showing controller 1 give 1, 1.
    const auto shownControllers = [this] {
        std::vector<int> shown;
        for (auto& lane : hub().getKeyEditor()->getTracksArea().getLanesArea().getLaneRefs())
            if (auto* overlay = dynamic_cast<lmv::AutomationLane*> (lane->getAutomationLane()); overlay != nullptr && overlay->isVisible())
                for (const auto& [index, auLane] : overlay->getContainer().getLanes())
                    if (auLane->isVisible())
                        shown.push_back (auLane->getController());
        return shown;
    };
    const auto choose = [this] (int tab) { hub().getAuToolbar().send (lmv::au::AuToolbarMsg (lmv::au::AuToolbarMsg::tabChosen, tab)); };
    choose (1);
    ASSERT_EQ (shownControllers(), (std::vector<int> { 1, 1 }));

    // The preferences give the first tab controller 74 and drop the others.
    product.tabs.clear();
    product.tabs.add (lmv::makeAuTabConfig (1, 74, "CUT", "Red", true), 12);
    // The reload reads what was saved, so the checks below mean nothing if the save fails.
    ASSERT_TRUE (product.tabs.save().wasOk());
    hub().reloadAutomationTabs();
    EXPECT_TRUE (shownControllers().empty()) << "no tab shows controller 1 any more";
    // The tab keeps id 1 but now stands for controller 74, and its lanes appear once it is chosen
    // again.
    choose (1);
    EXPECT_EQ (shownControllers(), (std::vector<int> { 74, 74 }));
    // This counts hidden lanes as well, so a stale lane that was merely hidden would fail here.
    for (auto& lane : hub().getKeyEditor()->getTracksArea().getLanesArea().getLaneRefs())
        if (auto* overlay = dynamic_cast<lmv::AutomationLane*> (lane->getAutomationLane()))
            EXPECT_EQ (overlay->getContainer().getLanes().size(), 1u) << "lanes of removed tabs are dropped";
}
} // namespace
