// The welcome wizard as the product's first opening shows it: what each way of leaving it does to
// the product state, the score fetch and the product itself, and whether it comes back.
#include "ProductUnderKit.h"
#include "TestSupport.h"

#include "products/lmv/editor/shell/WizardWin.h"
#include "products/lmv/state/LmvState.h"

#include <gtest/gtest.h>

namespace
{
lmv::WizardWin* wizardOf (const ov::test::ProductUnderKit& kit)
{
    auto* product = kit.product();
    return product != nullptr ? product->getWizardManager().getWindow() : nullptr;
}

bool isFinished (const ov::test::ProductUnderKit& kit) { return kit.product()->getState().isWelcomeWizardFinished(); }

TEST (WelcomeWizard, FirstOpeningShowsTheWelcomePageInsteadOfFetching)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    ov::test::ScopedTempHome home;
    ov::test::ProductUnderKit kit;
    kit.trigger();
    auto* window = wizardOf (kit);
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (kit.methods.isEmpty()) << kit.methods.joinIntoString (",");
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_EQ (window->getName(), "Lumivar Studio | Welcome!");
    EXPECT_EQ (window->getLocalBounds(), juce::Rectangle<int> (0, 0, 600, 400));
    // Centred on the screen, as the panels open, not at its corner.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_LE (window->getScreenBounds().getCentre().getDistanceFrom (screen.getCentre()), 2) << window->getScreenBounds().toString();
    auto& page = window->getWelcomePage();
    EXPECT_EQ (page.getCloseButton().getBounds(), juce::Rectangle<int> (322, 328, 116, 40));
    EXPECT_EQ (page.getContinueButton().getBounds(), juce::Rectangle<int> (462, 328, 116, 40));
    ov::test::writeSnapshot (window->createComponentSnapshot (window->getLocalBounds()), "welcome-wizard.png");

    // A second show replaces the window rather than stacking another one.
    kit.product()->getWizardManager().show (1, nullptr);
    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), 1);
}

struct Ending
{
    const char* name;
    std::function<void (lmv::WizardWin&)> leave;
    bool finishes;
    bool fetches;
    bool productStays;
};

TEST (WelcomeWizard, EachWayOfLeavingDecidesFetchFlagAndWhetherItReturns)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    const std::vector<Ending> endings {
        { "Continue", [] (lmv::WizardWin& w) { w.getWelcomePage().getContinueButton().triggerClick(); }, true, true, true },
        { "title-bar close", [] (lmv::WizardWin& w) { w.closeButtonPressed(); }, false, true, true },
        { "Close", [] (lmv::WizardWin& w) { w.getWelcomePage().getCloseButton().triggerClick(); }, false, false, false },
    };
    for (const auto& ending : endings)
    {
        SCOPED_TRACE (ending.name);
        ov::test::ScopedTempHome home;
        ov::test::ProductUnderKit kit;
        kit.trigger();
        ASSERT_NE (wizardOf (kit), nullptr);
        ending.leave (*wizardOf (kit));
        ASSERT_TRUE (ov::test::runUntil ([&] { return wizardOf (kit) == nullptr; }));
        ov::test::pumpFor (50);

        EXPECT_EQ (kit.methods.contains ("retrieveScore"), ending.fetches) << kit.methods.joinIntoString (",");
        ASSERT_EQ (kit.product() != nullptr, ending.productStays);
        if (ending.productStays)
        {
            EXPECT_EQ (isFinished (kit), ending.finishes);
        }

        // The next opening of a fresh product, as after a restart, reads the saved state.
        kit.manager.clear();
        kit.methods.clear();
        kit.trigger();
        EXPECT_EQ (wizardOf (kit) != nullptr, ! ending.finishes);
        EXPECT_EQ (kit.methods.contains ("retrieveScore"), ending.finishes) << kit.methods.joinIntoString (",");
    }
}
} // namespace
