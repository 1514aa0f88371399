// A method whose tree would be deeper than running and freeing it can go is refused as it loads,
// naming the line; a call nesting deeper than the stack holds ends with an error. Either way the
// stand-in keeps running for every client.
#include "SnippetHost.h"

#include <gtest/gtest.h>

using ov::test::SnippetHost;

namespace
{
juce::String chain (const juce::String& first, const juce::String& link, int links)
{
    return first + juce::String::repeatedString (link, links);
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
