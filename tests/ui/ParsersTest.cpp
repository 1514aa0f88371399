/*
 * Runs the integer and float parsers over tables of text and expected value; no state is shared
 * between rows.
 */
#include "ui/Parsers.h"

#include <gtest/gtest.h>

#include <limits>

TEST (Parsers, IntegersAreReadTolerantly)
{
    // Leading blanks are skipped, one minus is accepted and reading stops at the first non-digit,
    // so "\t 8 9" gives 8. A plus or a second minus yields 0, and numbers beyond int end at its
    // nearest limit.
    const struct { const char* text; int expected; } cases[] = {
        { "  -42abc", -42 },
        { "17", 17 },
        { "\t 8 9", 8 },
        { "+5", 0 },
        { "", 0 },
        { "abc", 0 },
        { "-", 0 },
        { "--3", 0 },
        { "3.9", 3 },
        { "007", 7 },
        { "2147483647", std::numeric_limits<int>::max() },
        { "-2147483648", std::numeric_limits<int>::min() },
        { "99999999999999999999", std::numeric_limits<int>::max() },
        { "-99999999999999999999", std::numeric_limits<int>::min() },
    };
    for (const auto& c : cases)
        EXPECT_EQ (gfx::parseInt (c.text), c.expected) << '"' << c.text << '"';
}

TEST (Parsers, FloatsAreReadTolerantly)
{
    // An exponent too large for a float must give the largest finite value of that sign, not
    // infinity, and "nan" must give 0.
    const struct { const char* text; float expected; } cases[] = {
        { "3.5", 3.5f },
        { "  -0.25xyz", -0.25f },
        { "1e3", 1000.0f },
        { "", 0.0f },
        { "abc", 0.0f },
        { ".5", 0.5f },
        { "nan", 0.0f },
        { "1e999", std::numeric_limits<float>::max() },
        { "-1e999", -std::numeric_limits<float>::max() },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (gfx::parseFloat (c.text), c.expected) << '"' << c.text << '"';
}
