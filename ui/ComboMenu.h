#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui
{
class ICombo;

/** The option selector's menu: the options one under another, on a rounded grey panel. */
class ComboMenu : public juce::Component
{
public:
    ICombo* owner;
    int rowHeight = 20;

    explicit ComboMenu (ICombo* comboOwner);

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboMenu)
};
} // namespace gui
