// Every product's panel as its menu entry opens it, read from the X server: wholly on the screen
// and under a question that was open before it. The products have no host here, so those that
// open only on the host's answer stay closed; the test names which ones it saw.
#include "ServerWindows.h"
#include "ShownPanels.h"
#include "TestSupport.h"

#include "core/ProductMgr.h"
#include "core/ProductRegistry.h"
#include "products/AllProducts.h"
#include "ui/QuestionWindows.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

namespace
{
TEST (AllPanels, EachProductsPanelOpensWhollyOnTheScreenUnderAnOpenQuestion)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "windows need a display";
    const ov::test::ServerWindows server;
    ASSERT_TRUE (server.isOpen());
    ov::test::ScopedTempHome home;
    zel_registerAllProducts();
    juce::DocumentWindow question ("Confirm Exit", juce::Colours::black, juce::DocumentWindow::closeButton, false);
    gfx::markAsQuestion (question);
    question.addToDesktop();
    question.centreWithSize (200, 100);
    question.setVisible (true);

    juce::StringArray opened;
    for (const auto& code : getRegisteredProductCodes())
    {
        if (code == "LMV") // its editor needs a score: the editor's own tests place it
            continue;
        SCOPED_TRACE (code);
        ProductMgr manager { nullptr };
        const auto before = ov::test::shownPanels();
        manager.processHostMessageStr (code, "USER_TRIGGER", {});
        ASSERT_TRUE (ov::test::runPostedMessages()); // one that opens without a host has opened by now
        for (auto* window : ov::test::shownPanels())
        {
            if (before.count (window) != 0)
                continue;
            opened.add (code + " \"" + window->getName() + "\"");
            ASSERT_TRUE (server.waitUntilSettled (*window)) << window->getName();
            const auto shown = server.geometryOf (*window);
            EXPECT_TRUE (server.screenArea().contains (shown)) << window->getName() << " at " << shown.toString();
            EXPECT_GT (server.stackingIndexOf (question), server.stackingIndexOf (*window)) << window->getName() << " hides the question";
        }
    }
    std::cout << "panels seen: " << opened.joinIntoString (", ") << std::endl;
    EXPECT_GE (opened.size(), 11) << opened.joinIntoString (", ");
}
} // namespace
