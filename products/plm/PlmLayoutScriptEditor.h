#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace plm
{
/** The multi-line editor of the layout script. It shows the state's "layoutScript" and follows
    its changes; Return applies, Shift+Return starts a new line. */
class PlmLayoutScriptEditor final : public juce::TextEditor, private juce::ValueTree::Listener
{
public:
    explicit PlmLayoutScriptEditor (juce::ValueTree stateTree);
    ~PlmLayoutScriptEditor() override;

    /** Called by Return without Shift. */
    std::function<void()> onApply;

    bool keyPressed (const juce::KeyPress& key) override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    juce::ValueTree state;
};
} // namespace plm
