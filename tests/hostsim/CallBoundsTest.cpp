// One call is bounded however its statements spend their time: a built-in runs in time linear in
// its input and stops inside at the call's limits, an answer stops at the largest reply, and a
// call that holds too much memory stops at its line before the machine runs short.
#include "SnippetHost.h"

#include <gtest/gtest.h>

using ov::test::SnippetHost;

namespace
{
struct Limits
{
    int callMs = 60'000;
    size_t replyBytes = size_t { 256 } << 20;
    size_t callBytes = size_t { 2 } << 30;
};

hostsim::RunResult runWith (const Limits& limits, const juce::String& body)
{
    auto config = SnippetHost::config (false);
    config.maxCallMs = limits.callMs;
    config.maxReplyBytes = limits.replyBytes;
    config.maxCallBytes = limits.callBytes;
    config.maxSteps = 20'000'000;
    hostsim::HostSession host (config);
    if (const auto error = host.loadPluginText ("P", SnippetHost::pluginText (body)); error.isNotEmpty())
        return { hostsim::RunResult::Outcome::failed, {}, "load: " + error };
    return host.callMethod ("P", "Run", {});
}

/** A body line making `name` a text of 2^doublings copies of one character. */
juce::String doubled (const juce::String& name, const juce::String& character, int doublings)
{
    return name + " = '" + character + "';\nfor i = 0 to " + juce::String (doublings) + " { " + name + " = " + name + " & " + name + "; }\n";
}
} // namespace

// Each input made one built-in run for minutes (quadratic in it) while the clock was read only
// between statements; the time limit here only bounds a hang.
TEST (CallBounds, BuiltInsRunInTimeLinearInTheirInput)
{
    const auto twoMillion = doubled ("s", "x", 21);
    const auto nearMatch = doubled ("near", "x", 16) + "near = near & 'y';\n";
    struct Case
    {
        const char* what;
        juce::String body;
        juce::var expected;
    };
    const Case cases[] = {
        { "SplitString of a text without its delimiter", twoMillion + "return SplitString(s, ',').NumChildren;", 1 },
        { "SplitString with a long list of delimiters", twoMillion + doubled ("d", "y", 16) + "return SplitString(s, d).NumChildren;", 1 },
        { "SplitString of a text of delimiters", doubled ("s", ",", 19) + "return SplitString(s, ',').NumChildren;", 524289 },
        { "utils.Pos of a near match", twoMillion + nearMatch + "return utils.Pos(near, s);", -1 },
        { "utils.Pos past a near match", twoMillion + nearMatch + "return utils.Pos('xy', s & 'y');", 2097151 },
        { "utils.PosReverse of a near match", twoMillion + nearMatch + "return utils.PosReverse(near, s);", -1 },
        { "utils.Replace of every character", twoMillion + "return Length(utils.Replace(s, 'x', 'yz'));", 4194304 },
    };
    for (const auto& c : cases)
    {
        const auto result = runWith ({ 60'000 }, c.body);
        ASSERT_TRUE (result.ok()) << c.what << ": " << result.message;
        EXPECT_EQ (result.value, c.expected) << c.what;
    }
}

TEST (CallBounds, TextSearchAndReplaceKeepTheirMeaning)
{
    struct Case
    {
        const char* expression;
        juce::var expected;
    };
    const Case cases[] = {
        { "utils.Pos('b', 'abcb')", 1 },       { "utils.Pos('', 'abc')", 0 },           { "utils.Pos('z', 'abc')", -1 },
        { "utils.PosReverse('b', 'abcb')", 3 }, { "utils.PosReverse('aa', 'aaa')", 1 }, { "utils.PosReverse('', 'abc')", -1 },
        // Indices count characters, not bytes.
        { "utils.Pos('c', Chr(233) & Chr(8364) & 'c')", 2 },
        { "utils.Replace('aaa', 'aa', 'b')", "ba" }, { "utils.Replace('abab', 'b', '')", "aa" },
        { "utils.Replace('abab', 'b', 'c', false)", "acab" }, { "utils.Replace('abc', '', 'x')", "abc" },
        { "utils.Replace(Chr(233) & 'a' & Chr(233), Chr(233), '-')", "-a-" },
    };
    SnippetHost h (false);
    for (const auto& c : cases)
    {
        const auto result = h.run ("return " + juce::String (c.expression) + ";");
        ASSERT_TRUE (result.ok()) << c.expression << ": " << result.message;
        EXPECT_EQ (result.value, c.expected) << c.expression;
    }
}

TEST (CallBounds, LongBuiltInsStopInsideAtTheCallsTimeLimit)
{
    // The text comes as the call's argument, so the one SplitString over it is all the call does.
    auto config = SnippetHost::config (false);
    config.maxCallMs = 1000;
    hostsim::HostSession host (config);
    ASSERT_EQ (host.loadPluginText ("P", "{\n\tSplit \"(s) {\nreturn SplitString(s, ',').NumChildren;\n}\"\n}\n"), "");
    const auto result = host.callMethod ("P", "Split", juce::Array<juce::var> { juce::String::repeatedString ("x", 1 << 27) });
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.startsWith ("P.Split, line 3: the call ran longer than 1 s, the host's time limit for one call"))
        << result.message;
}

TEST (CallBounds, SplitStringStopsAtTheElementBoundBeforeMakingEveryPart)
{
    // 64 MiB of commas would make 67 million parts.
    const auto result = runWith ({}, doubled ("s", ",", 25) + "return SplitString(s, ',').NumChildren;");
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.startsWith ("P.Run, line 10: too many elements: SplitString needs 2097153")) << result.message;
}

// Arrays whose levels share their sub-arrays: a few hundred bytes of values stand for a text of
// 2^levels leaves.
TEST (CallBounds, AnAnswerPastTheLargestReplyOrTheTimeLimitIsRefusedWithItsReason)
{
    const auto nested = [] (int levels) {
        return "level = CreateSparseArray('x', 'x');\nfor i = 0 to " + juce::String (levels) + " { level = CreateSparseArray(level, level); }\nreturn level;";
    };
    struct Case
    {
        const char* what;
        Limits limits;
        int levels;
        const char* message;
    };
    const Case cases[] = {
        { "a small answer", { 60'000, size_t { 1 } << 20 }, 12, "" },
        { "past the largest reply", { 60'000, size_t { 1 } << 20 }, 24,
          "P.Run: the answer is larger than 1 MiB, the most the host sends in one reply" },
        { "past the time limit", { 500, std::numeric_limits<size_t>::max() }, 40, "P.Run: the call ran longer than 0.5 s" },
    };
    for (const auto& c : cases)
    {
        const auto result = runWith (c.limits, nested (c.levels));
        if (juce::String (c.message).isEmpty())
            EXPECT_TRUE (result.ok()) << c.what << ": " << result.message;
        else
            EXPECT_TRUE (result.message.startsWith (c.message)) << c.what << ": " << result.message;
    }
}

TEST (CallBounds, ACallHoldingMoreMemoryThanTheHostGivesStopsAtItsLine)
{
    // Forty texts of 16 MiB each, every one new.
    const auto result = runWith ({ 60'000, size_t { 256 } << 20, size_t { 128 } << 20 },
                                 doubled ("s", "x", 23) + "a = CreateSparseArray();\nfor i = 0 to 40 { a.Push(s & i); }\nreturn a.Length;");
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.startsWith ("P.Run, line 11: the call holds more than 128 MiB of memory, the most the host gives one call"))
        << result.message;
}
