/*
 * Drives the number editor as a user would, with key presses sent straight to keyPressed, and
 * compares the text left behind. Integer and decimal stepping, mode switches and typed input are
 * each checked on a fresh editor, so no state passes from one case to the next. A mode is set
 * before the text, or the defaults are kept, and the expected value is always the displayed
 * string, not a number.
 */
#include "ui/NumberEditor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace
{
const juce::KeyPress up (juce::KeyPress::upKey);
const juce::KeyPress down (juce::KeyPress::downKey);

struct IntegerCase
{
    int minimum, maximum;
    const char* text;
    bool pressUp;
    const char* expected;

    // GoogleTest prints a parameter through this operator; without it a failing case would show up
    // as raw bytes.
    friend std::ostream& operator<< (std::ostream& os, const IntegerCase& c)
    {
        return os << "[" << c.minimum << ", " << c.maximum << "] \"" << c.text << "\" " << (c.pressUp ? "up" : "down");
    }
};

class IntegerSteps : public ::testing::TestWithParam<IntegerCase> {};

TEST_P (IntegerSteps, ArrowKeysStepWithinTheLimits)
{
    const auto& c = GetParam();
    gui::NumberEditor editor;
    editor.setIntegerMode (c.minimum, c.maximum);
    // The false argument keeps this first text from being announced, so the counter starts from a
    // silent state.
    editor.setText (c.text, false);
    int changes = 0;
    editor.onTextChange = [&] { ++changes; };

    editor.keyPressed (c.pressUp ? up : down);
    EXPECT_EQ (editor.getText(), juce::String (c.expected));
    // A changed text is announced; rewriting the same text is no change to announce.
    if (juce::String (c.expected) != juce::String (c.text))
    {
        // The text editor posts its change message instead of calling back at once, so the message
        // loop has to run before the count can reach one.
        EXPECT_TRUE (ov::test::runUntil ([&] { return changes == 1; }));
    }
    else
    {
        // A callback that must not come cannot be waited for, so messages are pumped for a fixed
        // time before the count is checked.
        ov::test::pumpFor (50);
        EXPECT_EQ (changes, 0);
    }
}

// Values outside the range end at a limit after one key press: with 10 to 20, "5" down would be 4
// and becomes 10, and "25" up would be 26 and becomes 20.
INSTANTIATE_TEST_SUITE_P (Cases, IntegerSteps, ::testing::Values (
    IntegerCase { 0, 127, "5", true, "6" },
    IntegerCase { 0, 127, "5", false, "4" },
    IntegerCase { 0, 127, "127", true, "127" },  // at the maximum
    IntegerCase { 0, 127, "0", false, "0" },     // at the minimum
    IntegerCase { 0, 127, "", true, "1" },       // empty reads as 0
    IntegerCase { 0, 127, "", false, "0" },
    IntegerCase { 10, 20, "5", false, "10" },    // below the range: down lifts it to the minimum
    IntegerCase { 10, 20, "25", true, "20" },
    IntegerCase { -5, 5, "-5", true, "-4" },
    IntegerCase { 0, std::numeric_limits<int>::max(), "2147483647", true, "2147483647" }));  // no overflow

struct DecimalCase
{
    const char* text;
    bool pressUp;
    const char* expected;

    friend std::ostream& operator<< (std::ostream& os, const DecimalCase& c)
    {
        return os << "\"" << c.text << "\" " << (c.pressUp ? "up" : "down");
    }
};

class DecimalSteps : public ::testing::TestWithParam<DecimalCase> {};

TEST_P (DecimalSteps, ArrowKeysStepThroughTheFormatter)
{
    const auto& c = GetParam();
    gui::NumberEditor editor;
    // Two decimals match the step of 0.01, and comparing the formatted text keeps small float
    // errors out of the result.
    editor.setFloatMode (-2.0f, 2.0f, 0.01f, [] (float v) { return juce::String (v, 2); });
    editor.setText (c.text, false);

    // The key must also be reported as handled, which the integer test does not ask for.
    EXPECT_TRUE (editor.keyPressed (c.pressUp ? up : down));
    EXPECT_EQ (editor.getText(), juce::String (c.expected));
}

// "1.995" up gives 2.005, which is held at 2 and shown as "2.00". "7" down gives 6.99 and then
// 2.00; clamping before the step would have shown "1.99".
INSTANTIATE_TEST_SUITE_P (Cases, DecimalSteps, ::testing::Values (
    DecimalCase { "0.50", true, "0.51" },
    DecimalCase { "0.50", false, "0.49" },
    DecimalCase { "1.995", true, "2.00" },     // held at the maximum
    DecimalCase { "-1.999", false, "-2.00" },  // held at the minimum
    DecimalCase { "", false, "-0.01" },
    DecimalCase { "7", false, "2.00" }));      // out of range: clamped after the step

TEST (NumberEditor, DecimalModeWithoutFormatterLeavesArrowsToTheEditor)
{
    gui::NumberEditor editor;
    editor.setFloatMode (-2.0f, 2.0f, 0.01f, nullptr);
    editor.setText ("0.5", false);
    editor.keyPressed (up);
    editor.keyPressed (down);
    EXPECT_EQ (editor.getText(), "0.5");
}

TEST (NumberEditor, StartsInIntegerModeWithDefaults)
{
    gui::NumberEditor editor;
    EXPECT_EQ (editor.mode, 0);
    EXPECT_EQ (editor.integerMinimum, 0);
    EXPECT_EQ (editor.integerMaximum, 127);
    editor.setText ("127", false);
    editor.keyPressed (up);
    EXPECT_EQ (editor.getText(), "127");
}

// If the decimal mode were still in force, "9" up would be held at 1 and shown as "1.0". The
// unchanged "9" shows that the new integer maximum applies.
TEST (NumberEditor, SwitchingBackToIntegersDropsTheFormatter)
{
    gui::NumberEditor editor;
    editor.setFloatMode (0.0f, 1.0f, 0.1f, [] (float v) { return juce::String (v, 1); });
    editor.setIntegerMode (0, 9);
    EXPECT_FALSE ((bool) editor.formatter);
    editor.setText ("9", false);
    editor.keyPressed (up);
    EXPECT_EQ (editor.getText(), "9");
}

// Sends one key press for each character, so each is judged against the text accepted so far.
// setText would not do here, because JUCE applies input filters to typed text only.
void type (juce::TextEditor& editor, const juce::String& text)
{
    for (auto c : text)
        editor.keyPressed (juce::KeyPress (c, juce::ModifierKeys(), c));
}

struct TypingCase
{
    bool decimal;
    const char* typed;
    const char* kept;

    friend std::ostream& operator<< (std::ostream& os, const TypingCase& c) { return os << c.typed; }
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P (Typing, RefusesCharactersAndLengthOutsideTheMode)
{
    gui::NumberEditor editor;
    // Integer cases need no setup, since the editor starts in that mode.
    if (GetParam().decimal)
        editor.setFloatMode (-2.0f, 2.0f, 0.01f, [] (float v) { return juce::String (v, 2); });
    type (editor, GetParam().typed);
    EXPECT_EQ (editor.getText(), juce::String (GetParam().kept));
}

// A refused character is skipped and typing goes on: "1a-2" loses the letter and the minus but
// keeps the 2. The lengths stop at three characters for integers and at six for decimals, where
// the sign and the point count too.
INSTANTIATE_TEST_SUITE_P (Cases, Typing, ::testing::Values (
    TypingCase { false, "1234", "123" },
    TypingCase { false, "1a-2", "12" },
    TypingCase { true, "-1.2345", "-1.234" },
    TypingCase { true, "+0.5x", "+0.5" }));
} // namespace
