// Texts and containers stop at their bounds with an error naming the operation and the line, and
// nothing past a bound is made: a length never wraps round, a run never eats the machine's memory.
#include "SnippetHost.h"

#include "hostsim/language/Dictionary.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/ValueBounds.h"

#include <gtest/gtest.h>

using hostsim::ValueBounds;
using ov::test::SnippetHost;

TEST (ValueBounds, RunawayTextsAndArraysStopAtTheBoundWithTheLine)
{
    struct Case
    {
        const char* body;
        const char* message;
    };
    // The snippet's body starts on line 8.
    const Case cases[] = {
        { "s = 'x';\nfor i = 0 to 27 { s = s & s; }\nreturn s & (s & 'x');",
          "P.Run, line 10: text too large: '&' would make 268435457 bytes; a text holds at most 268435456" },
        // A Length that wrapped round to a negative number would end this loop as a success.
        { "s = 'x';\nwhile (Length(s) > 0) { s = s & s; }\nreturn Length(s);",
          "P.Run, line 9: text too large: '&' would make 536870912 bytes" },
        { "s = 'x';\nfor i = 0 to 20 { s = s & s; }\na = CreateArray();\nfor i = 0 to 300 { a[a.NumChildren] = s; }\nreturn JoinStrings(a, ',');",
          "P.Run, line 12: text too large: joining an array, part by part, would make 268435711 bytes" },
        { "a = CreateSparseArray();\na[100000000] = 1;\nreturn a.Join(',');",
          "P.Run, line 9: too many elements: setting an array's element needs 100000001; an array or a dictionary holds at most 2097152" },
        { "a = CreateSparseArray();\na[2097151] = 1;\nreturn a.Concat(a);", "P.Run, line 10: too many elements: Concat needs 4194304" },
    };
    SnippetHost h;
    for (auto& c : cases)
    {
        const auto result = h.run (c.body);
        EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed) << c.body;
        EXPECT_TRUE (result.message.startsWith (c.message)) << c.body << "\n" << result.message;
    }
}

TEST (ValueBounds, ReadingPastTheLargestArrayGivesNull)
{
    SnippetHost h;
    const auto result = h.run ("a = CreateSparseArray(1);\nreturn a[100000000] = null and a.Length = 1;");
    ASSERT_TRUE (result.ok()) << result.message;
    EXPECT_EQ (result.value, juce::var (true));
}

TEST (ValueBounds, ADictionaryTakesNoNewKeyPastTheLargest)
{
    hostsim::Dictionary d;
    for (size_t i = 0; i < ValueBounds::maxElements; ++i)
        d.set (juce::String (static_cast<juce::int64> (i)), hostsim::Value (1));
    try
    {
        d.set ("one more", hostsim::Value (1));
        FAIL() << "a key past the bound was taken";
    }
    catch (const hostsim::ScriptError& e)
    {
        EXPECT_TRUE (e.message().startsWith ("too many elements: a new Dictionary key needs 2097153")) << e.message();
    }
    d.set ("7", hostsim::Value (2)); // a key it holds still takes a new value
    EXPECT_EQ (d.get ("7").toNumber(), 2.0);
    EXPECT_EQ (d.items().size(), ValueBounds::maxElements);
}

TEST (ValueBounds, ArgumentsPastTheBoundFailTheCallClearly)
{
    SnippetHost h;
    ASSERT_TRUE (h.run ("return 1;").ok());
    juce::Array<juce::var> huge;
    huge.resize (static_cast<int> (ValueBounds::maxElements) + 1);
    const auto result = h.host.callMethod ("P", "Twice", juce::Array<juce::var> { juce::var (huge) });
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_EQ (result.message, "the arguments of P.Twice: too many elements: a JSON array needs 2097153; an array or a dictionary holds at most 2097152");
}
