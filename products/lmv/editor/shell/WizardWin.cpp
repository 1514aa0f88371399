#include "products/lmv/editor/shell/WizardWin.h"

#include "core/AppInfo.h"
#include "products/lmv/editor/shell/WizardManager.h"

namespace lmv
{
WizardWin::WizardWin (juce::ValueTree productState, WizardManager* managerToUse, ILumivar& product)
    : juce::DocumentWindow (title(), juce::Colour (0xfff0f0f0), juce::DocumentWindow::closeButton, true),
      welcomePage (std::move (productState), *this, product),
      manager (managerToUse)
{
    setUsingNativeTitleBar (true);
}

juce::String WizardWin::title() { return appinfo::getAppNameAndVersion() + " | Welcome!"; }

void WizardWin::setPage (int page)
{
    currentPage = page;
    setName (title());
    setContentNonOwned (&welcomePage, false);
}

void WizardWin::onPageEvent (int event)
{
    if (event == WzPageWelcome::continueEvent || event == WzPageWelcome::closeEvent)
        manager->onWizardEvent (event);
}

void WizardWin::closeButtonPressed() { manager->onWizardEvent (WizardManager::windowClosedEvent); }
} // namespace lmv
