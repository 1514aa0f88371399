#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The kit's look-and-feel: flat light-grey buttons that turn pale blue under the mouse, white
    fields with dark outlines, dark scroll bars with a rounded grey thumb, fonts from the kit's
    font table. The application makes it the default look-and-feel. */
class ZelLookAndFeel : public juce::LookAndFeel_V1
{
public:
    ZelLookAndFeel();

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** The message boxes' icon kept inside the room their layout leaves it, left of the text. */
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowFont() override;
    juce::Font getPopupMenuFont() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

    juce::Font getLabelFont (juce::Label&) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    /** Draws the kit's font families ("Tahoma", "Segoe UI", "Consolas", "Rounds Black") with the
        installed faces that stand in for them. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    const juce::Colour hoverOutline { 0xff0078d7 };
    const juce::Colour hoverFill { 0xffe5f1fb };
    const juce::Colour fieldFill { 0xffffffff };
    const juce::Colour frame { 0xff333333 };
    const juce::Colour buttonFill { 0xffe1e1e1 };
    const juce::Colour buttonOutline { 0xffadadad };
    const juce::Colour text { 0xff333333 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelLookAndFeel)
};
