#pragma once

#include "ui/GadgetButton.h"

#include <functional>

namespace kyr
{
/** A small always-on-top question window of the scan-list manager: two lines of text and a
    left (cancel) and a right (confirm) button. The title bar's close button cancels. */
class TwoChoiceDialog : public juce::DocumentWindow
{
public:
    struct Texts
    {
        juce::String title, firstLine, secondLine, cancelText, confirmText;
    };

    class Content : public juce::Component
    {
    public:
        explicit Content (const Texts& texts);
        void paint (juce::Graphics& g) override;
        void resized() override;

        juce::Label firstLine, secondLine;
        GadgetButton cancelButton, confirmButton;
    };

    explicit TwoChoiceDialog (const Texts& texts);
    ~TwoChoiceDialog() override;

    std::function<void()> onCancel, onConfirm;

    Content& getContent() noexcept { return content; }
    void closeButtonPressed() override;
    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 background = 0xff040201;

private:
    Content content;
};

/** Asks the user to close the host before changes are applied. */
class RequestCloseSibeliusDialog : public TwoChoiceDialog
{
public:
    RequestCloseSibeliusDialog()
        : TwoChoiceDialog ({ "Close Sibelius", "Sibelius is running.",
                             "Please close Sibelius before applying changes to the configuration files.", "Cancel",
                             "Try Again" })
    {
    }
};

/** Asks whether pending changes may be discarded on exit. */
class ConfirmExitDialog : public TwoChoiceDialog
{
public:
    ConfirmExitDialog()
        : TwoChoiceDialog ({ "Confirm Exit", "You have unsaved changes.", "Discard pending blacklist/restore changes and exit?",
                             "Cancel", "Exit" })
    {
    }
};
} // namespace kyr
