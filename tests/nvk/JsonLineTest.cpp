/*
 * Pins down the exact text toJsonLine gives for built values, then parses such a text and writes
 * it again to see that nothing changes. The last test turns to isJsonText, the grammar check other
 * tests rely on for numbers too long for the parser.
 */
#include "JsonGrammar.h"
#include "NvkFixtures.h"

#include "products/nvk/commands/JsonLine.h"

#include <gtest/gtest.h>

#include <cmath>

using nvk::toJsonLine;

TEST (JsonLine, WritesValidCompactJson)
{
    auto* o = new juce::DynamicObject();
    // "z" is set before "a" to show that properties keep their insertion order and are not sorted.
    o->setProperty ("z", 1);
    o->setProperty ("a", juce::Array<juce::var> { true, juce::var(), 2.5, juce::int64 (1) << 40 });
    o->setProperty ("text", juce::String::fromUTF8 ("a\"b\\c\n\t\x07\x1f \xc3\xa9 \xf0\x9f\x8e\xb5"));
    EXPECT_EQ (toJsonLine (juce::var (o)),
               juce::String::fromUTF8 ("{\"z\":1,\"a\":[true,null,2.5,1099511627776],"
                                       "\"text\":\"a\\\"b\\\\c\\n\\t\\u0007\\u001f \xc3\xa9 \xf0\x9f\x8e\xb5\"}"));
}

TEST (JsonLine, NumbersHaveAtMostFifteenDecimals)
{
    struct Case { double value; const char* expected; };
    // 0.1 + 0.2 is slightly more than 0.3 as a double, and rounding to fifteen decimals drops the
    // excess; 1e-20 rounds to 0 the same way. JSON has no spelling for NaN or infinity, hence
    // null.
    const Case cases[] = {
        { 0.1 + 0.2, "0.3" },
        { 1.0 / 3.0, "0.333333333333333" },
        { 2.0, "2" },
        { -0.0, "0" },
        { -1.25, "-1.25" },
        { 1e-20, "0" },
        { 1e20, "100000000000000000000" },
        { std::nan (""), "null" },
        { INFINITY, "null" },
    };
    for (auto& c : cases)
        EXPECT_EQ (toJsonLine (c.value), c.expected) << c.value;
}

TEST (JsonLine, RoundTripsThroughTheParser)
{
    auto value = nvk::test::json ("{'a': [1, 2.75, 'x\\u0001y'], 'b': {'c': null, 'd': false}}");
    auto text = toJsonLine (value);
    EXPECT_EQ (toJsonLine (juce::JSON::parse (text)), text);
    // No value here holds a space, so one could only come from layout.
    EXPECT_FALSE (text.containsAnyOf ("\n "));
}

TEST (JsonLine, GrammarCheckOfTheTestsReadsLongNumbersAndRefusesBrokenTexts)
{
    // Minus ten to the power of 300, far outside the int64 range.
    const juce::String longNumber = "-1" + juce::String::repeatedString ("0", 300);
    struct Case { juce::String text; bool valid; };
    const Case cases[] = {
        { toJsonLine (-1e300), true },
        { "{\"a\":[" + longNumber + ",0.5e-3,true,null,\"\\u00e9\\n\"]} ", true },
        { "[]", true },
        { "[1,]", false },
        { "{\"a\" 1}", false },
        { "01", false },
        { "1.", false },
        { "\"a\nb\"", false },
        { "\"\\x\"", false },
        { "[1] [2]", false },
        { "", false },
    };
    for (auto& c : cases)
        EXPECT_EQ (nvk::test::isJsonText (c.text), c.valid) << c.text;
}
