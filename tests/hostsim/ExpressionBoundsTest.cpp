// A method whose tree would be deeper than running and freeing it can go is refused as it loads,
// naming the line; a call nesting deeper than the stack holds ends with an error. Either way the
// stand-in keeps running for every client.
#include "SnippetHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using ov::test::SnippetHost;

namespace
{
juce::String chain (const juce::String& first, const juce::String& link, int links)
{
    return first + juce::String::repeatedString (link, links);
}

/** `levels` nestings of `open` around `inner`, each closed by `close`. */
juce::String nested (const juce::String& open, const juce::String& inner, const juce::String& close, int levels)
{
    return juce::String::repeatedString (open, levels) + inner + juce::String::repeatedString (close, levels);
}
} // namespace

TEST (ExpressionBounds, AChainTooLongToRunIsRefusedAsItLoads)
{
    struct Case
    {
        const char* what;
        juce::String body;
    };
    const Case cases[] = {
        { "40,000 '+'", "x = " + chain ("0", " + 1", 40000) + ";\nreturn x;" },
        { "50,000 'and'", "x = " + chain ("true", " and true", 50000) + ";\nreturn x;" },
        { "40,000 comparisons", "x = " + chain ("1", " = 1", 40000) + ";\nreturn x;" },
        { "40,000 members", "d = CreateDictionary();\nx = " + chain ("d", ".d", 40000) + ";\nreturn 1;" },
        { "40,000 indices", "a = CreateSparseArray();\nx = " + chain ("a", "[0]", 40000) + ";\nreturn 1;" },
        { "a chain past the bound ending in a syntax error", "x = " + chain ("0", " + 1", 40000) + " +;" },
    };
    SnippetHost h (false);
    for (const auto& c : cases)
    {
        const auto result = h.run (c.body);
        EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed) << c.what;
        EXPECT_TRUE (result.message.contains ("P.plg, method Run, line ")
                     && result.message.contains ("more than 1000 levels deep (each operator, member or index of a chain is one); "
                                                 "split it into several statements"))
            << c.what << ": " << result.message.substring (0, 300);
    }
    // The host runs on.
    EXPECT_EQ (h.run ("return " + chain ("0", " + 1", 900) + ";").value, juce::var (900));
}

// Each kind of nesting the language has goes 200 levels deep, loads and runs, as the stand-in's
// documentation says; one more is refused as the plug-in loads, naming the line.
TEST (ExpressionBounds, EveryKindOfNestingGoesTwoHundredDeepAndNoFurther)
{
    struct Case
    {
        const char* what;
        std::function<juce::String (int)> body; // nested `levels` deep
        juce::var expected;
    };
    const Case cases[] = {
        { "brackets", [] (int n) { return "return " + nested ("(", "1", ")", n) + ";"; }, 1 },
        { "brackets of sums", [] (int n) { return "return " + nested ("(1 + ", "0", ")", n) + ";"; }, 200 },
        { "call arguments", [] (int n) { return "return " + nested ("Twice(", "1", ")", n) + ";"; }, std::ldexp (1.0, 200) },
        { "indices", [] (int n) { return "a = CreateSparseArray(0);\nreturn " + nested ("a[", "0", "]", n) + ";"; }, 0 },
        { "signs", [] (int n) { return "return " + chain ("", "-", n) + "1;"; }, 1 },
        { "'not'", [] (int n) { return "return " + chain ("", "not ", n) + "true;"; }, true },
        { "signs before brackets", [] (int n) { return "return " + nested ("-(", "1", ")", n / 2) + ";"; }, 1 },
        { "blocks", [] (int n) { return "x = 0;\n" + nested ("if (true) { ", "x = 1;", " }", n) + "\nreturn x;"; }, 1 },
        { "'else if'", [] (int n) { return "x = 0;\nif (false) { }" + chain ("", " else if (false) { }", n - 1) + " else { x = 1; }\nreturn x;"; }, 1 },
    };
    SnippetHost h (false);
    for (const auto& c : cases)
    {
        const auto deepest = h.run (c.body (200));
        ASSERT_TRUE (deepest.ok()) << c.what << ": " << deepest.message;
        EXPECT_EQ (deepest.value, c.expected) << c.what;
        const auto past = h.run (c.body (202));
        EXPECT_TRUE (past.message.contains ("P.plg, method Run, line ")
                     && past.message.contains (": blocks, brackets, signs and 'not' nested more than 200 deep"))
            << c.what << ": " << past.message;
    }
}

TEST (ExpressionBounds, CallsNestingDeeperThanTheStackHoldsEndWithAnError)
{
    // Each call waits at the bottom of a chain of 900 operators: 300 calls deep is far more than
    // the stack holds.
    auto config = SnippetHost::config (false);
    config.maxSteps = 20'000'000;
    hostsim::HostSession host (config);
    const auto text = "{\n\tDeep \"(n) {\nif (n = 0) { return 0; }\nreturn " + chain ("Deep(n - 1)", " + 0", 900) + ";\n}\"\n}\n";
    ASSERT_EQ (host.loadPluginText ("P", text), "");
    const auto result = host.callMethod ("P", "Deep", juce::Array<juce::var> { 299 });
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.startsWith ("P.Deep, line 4: calls and expressions nested deeper than the host's stack holds"))
        << result.message;
    EXPECT_EQ (host.callMethod ("P", "Deep", juce::Array<juce::var> { 3 }).value, juce::var (0));
}
