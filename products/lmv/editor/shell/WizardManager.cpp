#include "products/lmv/editor/shell/WizardManager.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
WizardManager::WizardManager (juce::ValueTree lmvState, Listener& listenerToUse, ILumivar& product)
    : state (std::move (lmvState)), listener (listenerToUse), lumivar (product)
{
}

WizardManager::~WizardManager() = default;

void WizardManager::show (int page, std::function<void()> onDone)
{
    pending = std::move (onDone);
    window = std::make_unique<juce::AlertWindow> ("Welcome to Lumivar Studio",
                                                  "Page " + juce::String (page)
                                                      + ": Lumivar Studio edits the passage selected in your score.",
                                                  juce::MessageBoxIconType::NoIcon);
    window->addButton ("Start", finishedResult + 1);
    window->addButton ("Close", closedResult + 1, juce::KeyPress (juce::KeyPress::escapeKey));
    window->setAlwaysOnTop (true);
    window->enterModalState (true, juce::ModalCallbackFunction::create ([this, shown = juce::Component::SafePointer<juce::Component> (window.get())] (int button) {
        // The window lives exactly as long as this manager waits for it.
        if (shown != nullptr)
            onWindowEnded (button == finishedResult + 1 ? finishedResult : closedResult);
    }), false);
}

void WizardManager::onWindowEnded (int result)
{
    window.reset();
    auto onDone = std::move (pending);
    pending = nullptr;
    if (result == finishedResult)
    {
        state.setProperty (sid::welcomeWizardFinished, true, nullptr);
        if (onDone)
            onDone();
        return;
    }
    listener.onWizardClosed (false);
}
} // namespace lmv
