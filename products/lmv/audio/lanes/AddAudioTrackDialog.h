#pragma once

#include "ui/DarkTextEditor.h"
#include "ui/GadgetButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lmv
{
/** The small window that asks for a new audio track's name. It reports the choice through its
    callbacks and never closes itself: its owner deletes it. */
class AddAudioTrackDialog final : public juce::DocumentWindow
{
public:
    class Content final : public juce::Component
    {
    public:
        Content();

        void paint (juce::Graphics& g) override;
        void resized() override;

        DarkTextEditor nameEditor;
        GadgetButton createButton;
        GadgetButton cancelButton;
    };

    AddAudioTrackDialog();
    ~AddAudioTrackDialog() override;

    /** Called with the trimmed name, "Audio" when it is blank. */
    std::function<void (juce::String)> onCreate;
    std::function<void()> onCancel;

    void closeButtonPressed() override;
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;

    Content& getContent() { return content; }

private:
    void submit();
    void cancel();

    Content content;
};
} // namespace lmv
