#include "ui/Dialogs.h"

#include "ui/QuestionWindows.h"

#include <initializer_list>
#include <memory>
#include <optional>

namespace gfx
{
namespace
{
// Return codes of the boxes' buttons. Closing a box (title-bar button, Escape) answers 0.
constexpr int okCode = 0, cancelCode = 0, yesCode = 1, noCode = 2;

struct BoxButton
{
    const char* text;
    int code;
    juce::KeyPress key;
};

const BoxButton okButton { "OK", okCode, juce::KeyPress (juce::KeyPress::returnKey) };

DialogAnswerer& answerer()
{
    static DialogAnswerer instance;
    return instance;
}

juce::String boxTitle()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        return app->getApplicationName() + " " + app->getApplicationVersion();
    return "Message";
}

// Each button carries its own return code, so the answer never depends on how the framework
// numbers the buttons of a box.
std::unique_ptr<juce::AlertWindow> makeBox (juce::MessageBoxIconType icon, const juce::String& title,
                                            const juce::String& message, std::initializer_list<BoxButton> buttons,
                                            juce::Component* parent)
{
    auto box = std::make_unique<juce::AlertWindow> (title, message, icon, parent);
    for (const auto& button : buttons)
        box->addButton (button.text, button.code, button.key);
    box->setEscapeKeyCancels (true);
    return box;
}

void answerConfirmation (int result, const std::function<void()>& action)
{
    if (result == yesCode && action)
        action();
}

// A blocking box whose buttons give the codes listed; the answerer gets the same say. It waits for
// its turn as every question does, the messages running meanwhile so the one before can be answered.
int runBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
            std::initializer_list<BoxButton> buttons, juce::Component* parent)
{
    if (answerer())
        return answerer() (title, message);
    auto box = makeBox (icon, title, message, buttons, parent);
    // Shown and made modal at its turn, so a question queued behind it finds it shown; the answer
    // is taken from its callback, as the box may be answered before this loop runs again. Answered,
    // it hides at once: a box asked for meanwhile waits behind it with its loop inside this one.
    auto answer = std::make_shared<std::optional<int>>();
    openQuestion (*box, parent, [answer, shown = juce::Component::SafePointer<juce::Component> (box.get())]
    {
        if (shown != nullptr)
            shown->enterModalState (true, juce::ModalCallbackFunction::create ([answer, shown] (int result)
            {
                *answer = result;
                if (shown != nullptr)
                    shown->setVisible (false);
            }));
    });
    const juce::Component::SafePointer<juce::Component> focused (juce::Component::getCurrentlyFocusedComponent());
    auto* messages = juce::MessageManager::getInstance();
    while (! answer->has_value() && messages->runDispatchLoopUntil (20))
    {
    }
    if (focused != nullptr && focused->isShowing())
        focused->grabKeyboardFocus();
    return answer->value_or (cancelCode);
}
} // namespace

void setDialogAnswerer (DialogAnswerer a)
{
    answerer() = std::move (a);
}

const DialogAnswerer& getDialogAnswerer()
{
    return answerer();
}

void showMessage (const juce::String& message, juce::Component* parent)
{
    showMessageFrom (boxTitle(), message, parent);
}

void showMessageFrom (const juce::String& speaker, const juce::String& message, juce::Component* parent)
{
    JUCE_ASSERT_MESSAGE_THREAD
    runBox (juce::MessageBoxIconType::InfoIcon, speaker, message, { okButton }, parent);
}

void showWarning (const juce::String& title, const juce::String& message)
{
    JUCE_ASSERT_MESSAGE_THREAD
    runBox (juce::MessageBoxIconType::WarningIcon, title, message, { okButton }, nullptr);
}

std::unique_ptr<juce::Component> openMessageFrom (const juce::String& speaker, const juce::String& message,
                                                  juce::Component* parent)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (answerer())
    {
        answerer() (speaker, message);
        return nullptr;
    }
    auto box = makeBox (juce::MessageBoxIconType::InfoIcon, speaker, message, { okButton }, parent);
    openQuestion (*box, parent, [shown = juce::Component::SafePointer<juce::Component> (box.get())]
    {
        if (shown != nullptr)
            shown->enterModalState (true, juce::ModalCallbackFunction::create ([shown] (int)
            {
                if (shown != nullptr)
                    shown->setVisible (false);
            }), false);
    });
    return box;
}

Answer askYesNoCancel (const juce::String& title, const juce::String& question, juce::Component* parent)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto result = runBox (juce::MessageBoxIconType::QuestionIcon, title, question,
                                { { "Yes", yesCode, juce::KeyPress() },
                                  { "No", noCode, juce::KeyPress() },
                                  { "Cancel", cancelCode, juce::KeyPress (juce::KeyPress::escapeKey) } },
                                parent);
    return result == yesCode ? Answer::yes : result == noCode ? Answer::no : Answer::cancel;
}

void confirm (const juce::String& question, std::function<void()> action, juce::Component* parent)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (answerer())
    {
        const auto result = answerer() ("Confirm", question);
        juce::MessageManager::callAsync ([result, action] { answerConfirmation (result, action); });
        return;
    }
    auto box = makeBox (juce::MessageBoxIconType::WarningIcon, "Confirm", question,
                        { { "Cancel", cancelCode, juce::KeyPress (juce::KeyPress::escapeKey) },
                          { "Yes", yesCode, juce::KeyPress() } },
                        parent);
    openQuestion (*box, parent, [shown = juce::Component::SafePointer<juce::Component> (box.get()), action]
    {
        if (shown != nullptr)
            shown->enterModalState (true, juce::ModalCallbackFunction::create ([action] (int result)
            {
                answerConfirmation (result, action);
            }), true);
    });
    box.release(); // the modal manager deletes the box when it is dismissed
}
} // namespace gfx
