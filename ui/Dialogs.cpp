#include "ui/Dialogs.h"

namespace gfx
{
static juce::String boxTitle()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        return app->getApplicationName() + " " + app->getApplicationVersion();
    return "Message";
}

void showMessage (const juce::String& message, juce::Component* parent)
{
    juce::NativeMessageBox::showMessageBox (juce::MessageBoxIconType::InfoIcon, boxTitle(), message, parent);
}

void confirm (const juce::String& question, std::function<void()> action, juce::Component* parent)
{
    auto options = juce::MessageBoxOptions()
                       .withIconType (juce::MessageBoxIconType::WarningIcon)
                       .withTitle ("Confirm")
                       .withMessage (question)
                       .withButton ("Cancel")
                       .withButton ("Yes")
                       .withAssociatedComponent (parent);
    juce::NativeMessageBox::showAsync (options, [action] (int result)
    {
        if (result == 1 && action)
            action();
    });
}
} // namespace gfx
