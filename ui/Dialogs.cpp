#include "ui/Dialogs.h"

namespace gfx
{
static DialogAnswerer& answerer()
{
    static DialogAnswerer instance;
    return instance;
}

void setDialogAnswerer (DialogAnswerer a)
{
    answerer() = std::move (a);
}

const DialogAnswerer& getDialogAnswerer()
{
    return answerer();
}

static juce::String boxTitle()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        return app->getApplicationName() + " " + app->getApplicationVersion();
    return "Message";
}

void showMessage (const juce::String& message, juce::Component* parent)
{
    if (answerer())
    {
        answerer() (boxTitle(), message);
        return;
    }
    juce::NativeMessageBox::showMessageBox (juce::MessageBoxIconType::InfoIcon, boxTitle(), message, parent);
}

void confirm (const juce::String& question, std::function<void()> action, juce::Component* parent)
{
    if (answerer())
    {
        const auto result = answerer() ("Confirm", question);
        juce::MessageManager::callAsync ([result, action] { if (result == 1 && action) action(); });
        return;
    }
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
