#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace gui
{
/** A text field for a bounded number that the Up and Down keys step: whole numbers, or
    decimals shown through a formatter. */
class NumberEditor : public juce::TextEditor
{
public:
    static constexpr int integerMode = 0;
    static constexpr int decimalMode = 1;

    int integerMaximum = 127;
    int integerMinimum = 0;
    int mode = integerMode;
    float decimalMinimum = -2.0f;
    float decimalMaximum = 2.0f;
    float decimalStep = 0.01f;
    std::function<juce::String (float)> formatter;

    NumberEditor();

    void setIntegerMode (int minimum, int maximum);
    void setFloatMode (float minimum, float maximum, float step, std::function<juce::String (float)> newFormatter);

    bool keyPressed (const juce::KeyPress& key) override;

private:
    void stepInteger (int direction);
    void stepDecimal (int direction);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumberEditor)
};
} // namespace gui
