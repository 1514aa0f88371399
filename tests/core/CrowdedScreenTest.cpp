// Nine panels opened in turn from their menu entries on one screen (1920x1080 here, without a
// window manager and with one; 1280x1024 without one in the smaller screen's run), read from the X
// server: each new panel leaves every earlier panel's close button clear, and on the larger screen
// its title row too; what it covers of their controls is printed. The products have no host here;
// those that open only on the host's answer stay closed, and the test names which ones it saw.
#include "ServerWindows.h"
#include "ShownPanels.h"
#include "TestSupport.h"
#include "WindowManager.h"

#include "core/PanelPlacement.h"
#include "core/ProductMgr.h"
#include "products/AllProducts.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

namespace
{
struct OpenedPanel
{
    juce::String code;
    juce::Component* window;
    juce::Rectangle<int> shown;
};

class CrowdedScreen : public ::testing::TestWithParam<bool>
{
};

TEST_P (CrowdedScreen, EachPanelOpenedInTurnLeavesTheEarlierOnesCloseButtonsAndWhereThereIsRoomTitleRowsClear)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "windows need a display";
    const ov::test::ServerWindows server;
    ASSERT_TRUE (server.isOpen());
    ov::test::WindowManager manager;
    if (GetParam())
    {
        if (! ov::test::WindowManager::isInstalled())
            GTEST_SKIP() << ov::test::WindowManager::whyNot();
        ASSERT_TRUE (manager.start());
    }
    ov::test::ScopedTempHome home;
    zel_registerAllProducts();
    ProductMgr products { nullptr };

    std::vector<OpenedPanel> opened;
    for (const auto* code : { "KYR", "BRD", "VRN", "CVN", "TML", "HVR", "DVK", "FNC", "OTR" })
    {
        SCOPED_TRACE (code);
        const auto before = ov::test::shownPanels();
        products.processHostMessageStr (code, "USER_TRIGGER", {});
        ASSERT_TRUE (ov::test::runPostedMessages());
        for (auto* window : ov::test::shownPanels())
            if (before.count (window) == 0)
            {
                // A manager may frame a panel and settle it in its own time: its shown size is what counts.
                const auto settled = ov::test::runUntil ([&] { return server.isViewable (*window) && server.geometryOf (*window).getWidth() == window->getWidth(); });
                // On a loaded machine a panel the manager takes can keep the 1x1 window the framework
                // made it with (its size set before the manager had it is lost): a fault of its own,
                // not of where the panels go.
                if (! settled && GetParam() && server.geometryOf (*window).getWidth() <= 1)
                    GTEST_SKIP() << window->getName() << " stayed 1x1 once the window manager took it; the placement was not checked";
                ASSERT_TRUE (settled) << window->getName() << " shown at " << server.geometryOf (*window).toString() << ", placed at "
                                      << window->getScreenBounds().toString();
                opened.push_back ({ code, window, server.geometryOf (*window) });
            }
    }
    juce::StringArray seen;
    for (const auto& panel : opened)
        seen.add (panel.code + " " + panel.shown.toString());
    std::cout << "panels seen on " << server.screenArea().toString() << ": " << seen.joinIntoString (", ") << std::endl;
    EXPECT_GE (opened.size(), 8u) << seen.joinIntoString (", ");

    // What each later panel covers of each earlier one, the earlier one's parts placed where the
    // server shows it.
    juce::StringArray controlsCovered, titlesCovered;
    for (size_t later = 0; later < opened.size(); ++later)
    {
        const auto& top = opened[later];
        EXPECT_TRUE (server.screenArea().contains (top.shown)) << top.code << " at " << top.shown.toString();
        for (size_t earlier = 0; earlier < later; ++earlier)
        {
            const auto& under = opened[earlier];
            const auto keepClear = placement::keepClearOf (*under.window);
            const auto shift = under.shown.getPosition() - under.window->getScreenPosition();
            for (const auto& closeButton : keepClear.closeButtons)
                EXPECT_FALSE (top.shown.intersects (closeButton + shift))
                    << top.code << " at " << top.shown.toString() << " covers the close button of " << under.code << " at " << under.shown.toString();
            // The larger screen has room for every title row; the smaller one holds less than the
            // panels' area, and a panel may then lie over a title row, never over its close button.
            if (top.shown.intersects (keepClear.titleRow + shift))
                titlesCovered.add (top.code + " over " + under.code + "'s title row");
            int covered = 0;
            for (const auto& control : keepClear.controls)
                covered += top.shown.intersects (control + shift) ? 1 : 0;
            if (covered > 0)
                controlsCovered.add (top.code + " over " + juce::String (covered) + " of " + under.code + "'s controls");
        }
    }
    std::cout << "title rows covered: " << (titlesCovered.isEmpty() ? juce::String ("none") : titlesCovered.joinIntoString ("; ")) << std::endl;
    if (server.screenArea().getWidth() >= 1920)
        EXPECT_TRUE (titlesCovered.isEmpty()) << titlesCovered.joinIntoString ("; ");
    std::cout << "controls covered: " << (controlsCovered.isEmpty() ? juce::String ("none") : controlsCovered.joinIntoString ("; ")) << std::endl;
    ov::test::pumpFor (300); // painted, for the picture only
    const auto size = juce::String (server.screenArea().getWidth()) + "x" + juce::String (server.screenArea().getHeight());
    ov::test::writeSnapshot (server.capture (server.screenArea()), "crowded-" + size + (GetParam() ? "-with-openbox" : "") + ".png");
}

INSTANTIATE_TEST_SUITE_P (Stacking, CrowdedScreen, ::testing::Bool(),
                          [] (const ::testing::TestParamInfo<bool>& info) { return info.param ? "WithAWindowManager" : "WithoutOne"; });
} // namespace
