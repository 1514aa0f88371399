/*
 * Builds a warning box and hands it to the kit's question queue, which decides when it opens. A
 * dialog answerer, when set, replaces the box altogether, and onResult then runs before the call
 * returns. Otherwise onResult runs later, from the modal callback.
 */
#include "core/WarningBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/Dialogs.h"
#include "ui/QuestionWindows.h"

namespace utils
{
namespace
{
class StandardLookAlert final : public juce::AlertWindow
{
public:
    StandardLookAlert (const juce::String& title, const juce::String& message)
        : juce::AlertWindow (title, message, juce::MessageBoxIconType::WarningIcon)
    {
        setLookAndFeel (&look);
    }

    // The look is a member and is destroyed before the base window, so the window must let go of
    // it first.
    ~StandardLookAlert() override { setLookAndFeel (nullptr); }

private:
    juce::LookAndFeel_V4 look;
};
} // namespace

void showWarningBox (const juce::String& title, const juce::String& message,
                     const std::vector<BoxButton>& buttons, std::function<void (int)> onResult)
{
    if (const auto& answerer = gfx::getDialogAnswerer())
    {
        const int result = answerer (title, message);
        if (onResult)
            onResult (result);
        return;
    }

    auto* box = new StandardLookAlert (title, message);
    for (const auto& button : buttons)
        box->addButton (button.text, button.result);
    // The box may be deleted while it waits its turn; the SafePointer is then null and nothing
    // opens, nor is onResult called.
    gfx::openQuestion (*box, nullptr, [shown = juce::Component::SafePointer<juce::Component> (box), onResult]
    {
        if (shown != nullptr)
            shown->enterModalState (true, juce::ModalCallbackFunction::create ([onResult] (int result)
            {
                if (onResult)
                    onResult (result);
            }), true);
    });
}
} // namespace utils
