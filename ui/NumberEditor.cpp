/*
 * Lets the Up and Down keys step the number in a text field. Each step parses the current text,
 * adds the step, applies a bound and writes the result back with a change notification, so
 * listeners hear it as they do typing. The text itself is the number's storage; no separate copy
 * is kept.
 */
#include "NumberEditor.h"

#include "ui/Parsers.h"

namespace gui
{
namespace
{
int stepDirection (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::upKey)
        return 1;
    if (key.getKeyCode() == juce::KeyPress::downKey)
        return -1;
    return 0;
}
} // namespace

NumberEditor::NumberEditor()
{
    // The field starts in integerMode, so it needs that mode's character filter before either
    // setter is called.
    setInputRestrictions (3, "0123456789");
}

void NumberEditor::setIntegerMode (int minimum, int maximum)
{
    mode = integerMode;
    integerMinimum = minimum;
    integerMaximum = maximum;
    formatter = nullptr;
    setInputRestrictions (3, "0123456789");
}

void NumberEditor::setFloatMode (float minimum, float maximum, float step,
                                 std::function<juce::String (float)> newFormatter)
{
    mode = decimalMode;
    decimalMinimum = minimum;
    decimalMaximum = maximum;
    decimalStep = step;
    formatter = std::move (newFormatter);
    setInputRestrictions (6, "0123456789.+-");
}

bool NumberEditor::keyPressed (const juce::KeyPress& key)
{
    const auto direction = stepDirection (key);
    if (mode == integerMode)
    {
        if (direction != 0)
            stepInteger (direction);
        return juce::TextEditor::keyPressed (key);
    }

    // Without a formatter the arrows go to the base editor; stepDecimal relies on this test, since
    // calling an empty function throws.
    if (mode == decimalMode && formatter && direction != 0)
    {
        stepDecimal (direction);
        return true;
    }

    return juce::TextEditor::keyPressed (key);
}

void NumberEditor::stepInteger (int direction)
{
    // Wide arithmetic: the text may hold the largest int.
    const auto stepped = (juce::int64) gfx::parseInt (getText()) + direction;
    // Applies the bound that lies ahead of the step: Up at 127 with a maximum of 127 makes 128 and
    // is cut back to 127.
    const auto value = direction > 0 ? juce::jmin ((juce::int64) integerMaximum, stepped)
                                     : juce::jmax ((juce::int64) integerMinimum, stepped);
    setText (juce::String (value), true);
}

void NumberEditor::stepDecimal (int direction)
{
    auto value = gfx::parseFloat (getText()) + (float) direction * decimalStep;
    if (value < decimalMinimum)
        value = decimalMinimum;
    else if (value > decimalMaximum)
        value = decimalMaximum;
    setText (formatter (value), true);
}
} // namespace gui
