#pragma once

#include "ui/DarkTextEditor.h"
#include "ui/GadgetButton.h"

namespace tml
{
/** The "New Preset" window: a name (offered as "user-preset-1"), "Create" and "Cancel". The
    title bar's close button counts as "Cancel". */
class PresetManagerDialogNew final : public juce::DocumentWindow
{
public:
    class Content final : public juce::Component
    {
    public:
        explicit Content (PresetManagerDialogNew& owner);

        DarkTextEditor nameEditor;
        GadgetButton createButton, cancelButton;

        void paint (juce::Graphics& g) override;
        void resized() override;
    };

    PresetManagerDialogNew();

    std::function<void()> onCancel;
    std::function<void (const juce::String&)> onCreate;

    Content& getContent() noexcept { return content; }

    void closeButtonPressed() override;

private:
    Content content { *this };
};
} // namespace tml
