#include "products/lmv/editor/shell/WizardManager.h"

#include <utility>

namespace lmv
{
WizardManager::WizardManager (juce::ValueTree productState, Listener& listenerToUse, ILumivar& product)
    : state (std::move (productState)), listener (listenerToUse), lumivar (product)
{
}

WizardManager::~WizardManager() = default;

void WizardManager::show (int page, std::function<void()> onDone)
{
    pending = std::move (onDone);
    window.reset();
    window = std::make_unique<WizardWin> (state, this, lumivar);
    window->setPage (page);
    // Centred, as the panels open.
    window->centreWithSize (window->getPreferredSize().getWidth(), window->getPreferredSize().getHeight());
    window->setVisible (true);
    window->setAlwaysOnTop (true);
}

void WizardManager::onWizardEvent (int event)
{
    if (event != WzPageWelcome::continueEvent && event != WzPageWelcome::closeEvent)
        return;
    // The page whose button sent this is deleted here; nothing of it is touched afterwards.
    window.reset();
    auto onDone = std::exchange (pending, nullptr);
    if (event == WzPageWelcome::closeEvent)
    {
        // Whatever waited for the wizard is dropped: the user declined to go on.
        listener.onWizardClosed (0);
        return;
    }
    if (onDone)
        onDone();
}
} // namespace lmv
