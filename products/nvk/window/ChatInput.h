#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nvk
{
/** The request field: Return submits, Shift+Return starts a new line. */
class ChatInput final : public juce::TextEditor
{
public:
    std::function<void()> onSubmit;

    bool keyPressed (const juce::KeyPress& key) override;
};
} // namespace nvk
