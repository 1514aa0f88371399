// Nine panels opened in turn from their menu entries on one screen (1920x1080 here, 1280x1024 in
// the smaller screen's run), read from the X server, without a window manager and with one: each
// new panel leaves every earlier panel's title row, close button and controls clear, or where no
// such place is left, their title rows and close buttons. The products have no host here; those
// that open only on the host's answer stay closed, and the test names which ones it saw.
#include "ServerWindows.h"
#include "TestSupport.h"
#include "WindowManager.h"

#include "core/PanelPlacement.h"
#include "core/ProductMgr.h"
#include "products/AllProducts.h"
#include "ui/QuestionWindows.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

namespace
{
std::set<juce::Component*> panelsShown()
{
    std::set<juce::Component*> shown;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window->isVisible() && ! gfx::isQuestion (*window))
            if (auto* peer = window->getPeer(); peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0)
                shown.insert (window);
    return shown;
}

struct OpenedPanel
{
    juce::String code;
    juce::Component* window;
    juce::Rectangle<int> shown;
};

juce::int64 areaOfRect (juce::Rectangle<int> r)
{
    return (juce::int64) r.getWidth() * r.getHeight();
}

class CrowdedScreen : public ::testing::TestWithParam<bool>
{
};

TEST_P (CrowdedScreen, EachPanelOpenedInTurnLeavesTheEarlierOnesTitleRowsAndCloseButtonsClear)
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
        const auto before = panelsShown();
        products.processHostMessageStr (code, "USER_TRIGGER", {});
        ASSERT_TRUE (ov::test::runPostedMessages());
        for (auto* window : panelsShown())
            if (before.count (window) == 0)
            {
                ASSERT_TRUE (server.waitUntilSettled (*window)) << window->getName();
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
    juce::StringArray controlsCovered;
    for (size_t later = 0; later < opened.size(); ++later)
    {
        const auto& top = opened[later];
        EXPECT_TRUE (server.screenArea().contains (top.shown)) << top.code << " at " << top.shown.toString();
        for (size_t earlier = 0; earlier < later; ++earlier)
        {
            const auto& under = opened[earlier];
            const auto keepClear = placement::keepClearOf (*under.window);
            const auto shift = under.shown.getPosition() - under.window->getScreenPosition();
            EXPECT_FALSE (top.shown.intersects (keepClear.titleRow + shift))
                << top.code << " at " << top.shown.toString() << " covers the title row of " << under.code << " at " << under.shown.toString();
            juce::int64 covered = 0;
            for (const auto& control : keepClear.controls)
                covered += areaOfRect (top.shown.getIntersection (control + shift));
            if (covered > 0)
                controlsCovered.add (top.code + " over " + under.code + "'s controls: " + juce::String (covered) + " px");
        }
    }
    std::cout << "controls covered: " << (controlsCovered.isEmpty() ? juce::String ("none") : controlsCovered.joinIntoString ("; ")) << std::endl;
    ov::test::pumpFor (300); // painted, for the picture only
    const auto size = juce::String (server.screenArea().getWidth()) + "x" + juce::String (server.screenArea().getHeight());
    ov::test::writeSnapshot (server.capture (server.screenArea()), "crowded-" + size + (GetParam() ? "-with-openbox" : "") + ".png");
}

INSTANTIATE_TEST_SUITE_P (Stacking, CrowdedScreen, ::testing::Bool(),
                          [] (const ::testing::TestParamInfo<bool>& info) { return info.param ? "WithAWindowManager" : "WithoutOne"; });
} // namespace
