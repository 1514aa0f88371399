/*
 * Routes the ways out of the wizard, the page's buttons and the title bar's close button, into the
 * manager's onWizardEvent. That call deletes this window, so each handler makes it its last act.
 */
#include "products/lmv/editor/shell/WizardWin.h"

#include "products/lmv/editor/shell/WizardManager.h"
#include "products/lmv/model/Lumivar.h"

namespace lmv
{
WizardWin::WizardWin (juce::ValueTree productState, WizardManager* managerToUse, ILumivar& product)
    : juce::DocumentWindow (title(), juce::Colour (0xfff0f0f0), juce::DocumentWindow::closeButton, true),
      welcomePage (std::move (productState), *this, product),
      manager (managerToUse)
{
    setUsingNativeTitleBar (true);
}

// Titled by the product that speaks, as its other windows are.
juce::String WizardWin::title() { return juce::String (Lumivar::identity.displayName) + " | Welcome!"; }

void WizardWin::setPage (int page)
{
    currentPage = page;
    setName (title());
    // welcomePage is a member, so the window must not own it; false keeps the window's size, which
    // the manager sets next.
    setContentNonOwned (&welcomePage, false);
}

void WizardWin::onPageEvent (int event)
{
    if (event == WzPageWelcome::continueEvent || event == WzPageWelcome::closeEvent)
        manager->onWizardEvent (event);
}

void WizardWin::closeButtonPressed() { manager->onWizardEvent (WizardManager::windowClosedEvent); }
} // namespace lmv
