/*
 * Passes a table of values through one plug-in method, Cast, and compares either the text of its
 * answer or its error. One host serves the whole table, so a failed call must leave it able to run
 * the next.
 */
#include "MusicHost.h"

#include <gtest/gtest.h>

namespace
{
struct CastCase
{
    juce::var value;
    const char* expected; // the result, or the start of the error after "utils.CastToInt: "
    bool fails;
};

TEST (CastToInt, DropsTheFractionOfNumbersAndNumericTextAndStopsOnAnythingElse)
{
    // The fraction is cut toward zero: -3.9 gives -3, where rounding down would give -4. 3.0e9 has
    // no fraction but is refused, since it lies past 2147483647, the largest value accepted here.
    const CastCase cases[] = {
        { 12.7, "12", false },
        { -3.9, "-3", false },
        { "  42 ", "42", false },
        { "-17.5", "-17", false },
        { 2147483647.0, "2147483647", false },
        { "abc", "'abc' is not a number of the integer range", true },
        { "", "'' is not a number of the integer range", true },
        { "12abc", "'12abc' is not a number", true },
        { "1e5", "'1e5' is not a number", true },
        { 3.0e9, "'3000000000' is not a number of the integer range", true },
        { juce::String::repeatedString ("9", 10000), "'9999999999999999999999999999999999999999...' is not", true },
        { juce::var(), "'' is not a number", true },
    };
    ov::test::MusicHost h;
    ASSERT_TRUE (h.loadError.isEmpty()) << h.loadError;
    for (auto& c : cases)
    {
        auto r = h.call ("Cast", { c.value });
        if (c.fails)
        {
            EXPECT_EQ (r.outcome, hostsim::RunResult::Outcome::failed) << c.expected;
            EXPECT_TRUE (r.message.contains ("utils.CastToInt: " + juce::String (c.expected))) << r.message;
        }
        else
        {
            ASSERT_TRUE (r.ok()) << r.message;
            EXPECT_EQ (r.value.toString(), juce::String (c.expected));
        }
    }
}
} // namespace
