/*
 * Checks utils::parseOutsideJson against a table of texts, good and bad. An accepted text must
 * give the same value as juce::JSON::parse, while a refused one must fail with the expected
 * message and leave the output void. A separate test passes its own nesting limit.
 */
#include "core/OutsideJson.h"

#include <gtest/gtest.h>

namespace
{
struct OutsideJsonCase
{
    const char* what;
    std::string text;
    const char* error; // nullptr: parses as the framework reads it
};

// Puts all opening brackets before all closing ones, so nested (3) is "[[[]]]", three arrays deep.
std::string nested (int depth) { return std::string ((size_t) depth, '[') + std::string ((size_t) depth, ']'); }

// An error given with a position pins line and column, both counted from 1: in "{\"a\":\n -x}" the
// minus is the second character after the line break, hence "2:2".
const OutsideJsonCase outsideJsonCases[] = {
    { "plain object", R"({"a": [1, -2, 3.5e-3, "x\"[{"], "b": null})", nullptr },
    { "largest 64-bit integer", "[9223372036854775807, -9223372036854775807]", nullptr },
    { "integer past 64 bits", "[9223372036854775808]", "1:2: error: a number whose whole part does not fit in 64 bits" },
    { "integer whose tenfold wraps past 64 bits", "{\"n\": 00020000000000000000000}", "a number whose whole part does not fit in 64 bits" },
    { "long negative integer", "{\"n\": -123456789012345678901234567890}", "a number whose whole part does not fit in 64 bits" },
    { "long fraction", "[0." + std::string (5000, '3') + "]", nullptr },
    { "nine exponent digits", "[1e-999999999, 2E+123456789]", nullptr },
    { "ten exponent digits", "[1.5e1234567890]", "a number with an exponent of more than 9 digits" },
    { "minus at the end", "[-", "a minus not followed by a digit" },
    { "minus before a letter", "{\"a\":\n -x}", "2:2: error: a minus not followed by a digit" },
    { "minus and blanks before a digit", "[- 4]", nullptr },
    { "minus inside a string", R"(["-", "1e99999999999"])", nullptr },
    { "broken UTF-8 before a number", "[\"\xc3\", \xe2\x82 1]", "text that is not valid UTF-8" },
    { "truncated UTF-8 at the end", "[1] \xf0\x9f\x98", "text that is not valid UTF-8" },
    { "valid multi-byte text", "[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\", 2]", nullptr },
    { "nesting at the limit", nested (64), nullptr },
    { "nesting past the limit", nested (65), "nested more than 64 deep" },
    { "brackets inside strings do not nest", "[\"" + std::string (1000, '[') + "\"]", nullptr },
    { "an escaped quote keeps the string open", R"(["a\"-", 1])", nullptr },
};

// GoogleTest finds this through the argument's namespace, so it must stay beside OutsideJsonCase.
// A failing row is then printed by its description.
void PrintTo (const OutsideJsonCase& c, std::ostream* os) { *os << c.what; }

class OutsideJson : public ::testing::TestWithParam<OutsideJsonCase>
{
};
} // namespace

TEST_P (OutsideJson, RefusesWhatTheFrameworkMisreadsAndPassesTheRest)
{
    const auto& c = GetParam();
    juce::var parsed;
    const auto result = utils::parseOutsideJson (c.text, parsed);
    if (c.error == nullptr)
    {
        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
        juce::var plain;
        ASSERT_TRUE (juce::JSON::parse (juce::String::fromUTF8 (c.text.data(), (int) c.text.size()), plain).wasOk());
        // Compared as written-out text, because two juce::var objects are equal only when they
        // share the same instance, not when their contents match.
        EXPECT_EQ (juce::JSON::toString (parsed), juce::JSON::toString (plain));
        return;
    }
    EXPECT_TRUE (result.failed());
    // A substring match, so rows may leave out the position.
    EXPECT_TRUE (result.getErrorMessage().contains (c.error)) << result.getErrorMessage();
    EXPECT_TRUE (parsed.isVoid());
}

// Test names may hold only letters, digits and underscores, which rules out the descriptions;
// "case0" is the first row.
INSTANTIATE_TEST_SUITE_P (Table, OutsideJson, ::testing::ValuesIn (outsideJsonCases),
                          [] (const auto& info) { return "case" + std::to_string (info.index); });

TEST (OutsideJsonLimits, ACallerMayAskForShallowerNesting)
{
    juce::var parsed;
    // The limit is inclusive: with 3 given, three levels pass and four fail.
    EXPECT_TRUE (utils::parseOutsideJson (juce::String (nested (3)), parsed, 3).wasOk());
    EXPECT_TRUE (utils::parseOutsideJson (juce::String (nested (4)), parsed, 3).failed());
}
