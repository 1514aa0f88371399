/*
 * Declares a menu row that carries its own id, label and colours and reports to the selector
 * through a plain pointer.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui
{
class ICombo;

/** One row of the option selector's menu: a press picks it. */
class ComboOption : public juce::Component
{
public:
    juce::String id;
    juce::String label;
    // Not owned, and may be null; otherwise it must stay valid for as long as the row can be
    // pressed.
    ICombo* owner;
    juce::Colour backgroundColour { 0xff666666 };
    juce::Colour textColour { 0xffffffff };
    juce::Colour hoverBackgroundColour { 0xffcccccc };
    juce::Colour hoverTextColour { 0xff333333 };
    // Chooses between the normal and the hover pair of colours in paint.
    bool hover = false;

    ComboOption (juce::String optionId, juce::String optionLabel, ICombo* comboOwner);

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboOption)
};
} // namespace gui
