// One call is bounded however its statements spend their time: a built-in runs in time linear in
// its input and stops inside at the call's limits, an answer stops at the largest reply, and a
// call that holds too much memory stops at its line before the machine runs short.
#include "BoundedCall.h"
#include "SnippetHost.h"
#include "hostsim/language/Value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using ov::test::SnippetHost;

namespace
{
struct Limits
{
    int callMs = 60'000;
    size_t replyBytes = size_t { 256 } << 20;
    size_t callBytes = size_t { 2 } << 30;
};

hostsim::HostConfig configWith (const Limits& limits)
{
    auto config = SnippetHost::config (false);
    config.maxCallMs = limits.callMs;
    config.maxReplyBytes = limits.replyBytes;
    config.maxCallBytes = limits.callBytes;
    config.maxSteps = 20'000'000;
    return config;
}

/** Runs the body under the limits; a call that does not stop at them fails the test naming `bound`. */
hostsim::RunResult runWith (const Limits& limits, const juce::String& body, const juce::String& bound = "the call's bounds")
{
    hostsim::HostSession host (configWith (limits));
    if (const auto error = host.loadPluginText ("P", SnippetHost::pluginText (body)); error.isNotEmpty())
        return { hostsim::RunResult::Outcome::failed, {}, "load: " + error };
    return ov::test::callWithin (host, limits.callMs, bound, [&host] { return host.callMethod ("P", "Run", {}); });
}

/** A host running one method of its own under the limits. */
struct OneMethodHost
{
    OneMethodHost (const Limits& limits, const juce::String& method) : host (configWith (limits)), callMs (limits.callMs)
    {
        error = host.loadPluginText ("P", "{\n\tRun \"" + method + "\"\n}\n");
    }

    /** Runs Run with the argument; `used`, when given, gets the processor time the call took. */
    hostsim::RunResult call (const juce::var& argument, const juce::String& bound, std::chrono::milliseconds* used = nullptr)
    {
        return ov::test::callWithin (host, callMs, bound, [&] {
            const auto start = ov::test::clockTime (CLOCK_THREAD_CPUTIME_ID);
            auto result = host.callMethod ("P", "Run", juce::Array<juce::var> { argument });
            if (used != nullptr)
                *used = ov::test::clockTime (CLOCK_THREAD_CPUTIME_ID) - start;
            return result;
        });
    }

    hostsim::HostSession host;
    int callMs;
    juce::String error;
};

/** The bytes of address space this process uses now. */
size_t addressSpaceBytes()
{
    unsigned long long pages = 0;
    std::FILE* statm = std::fopen ("/proc/self/statm", "r");
    if (statm != nullptr)
    {
        if (std::fscanf (statm, "%llu", &pages) != 1)
            pages = 0;
        std::fclose (statm);
    }
    return static_cast<size_t> (pages) * static_cast<size_t> (::sysconf (_SC_PAGESIZE));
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
        const auto result = runWith ({ 60'000 }, c.body, juce::String (c.what) + " in linear time");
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

// One statement is the whole call, so a call stopped at its limit only between statements would
// have used all the built-in's time. Timed against the whole built-in in the same build: in
// processor time, which a busy machine does not stretch.
TEST (CallBounds, LongBuiltInsStopInsideAtTheCallsTimeLimit)
{
    const auto method = "(s) {\nreturn SplitString(s, ',').NumChildren;\n}";
    const auto text = juce::String::repeatedString ("x", 1 << 27);
    OneMethodHost whole ({ 600'000 }, method);
    ASSERT_EQ (whole.error, "");
    std::chrono::milliseconds wholeTime {};
    const auto done = whole.call (text, "the 600 s time limit", &wholeTime);
    ASSERT_TRUE (done.ok()) << done.message;
    ASSERT_EQ (done.value, juce::var (1));

    const auto limitMs = std::max (1, static_cast<int> (wholeTime.count() / 8));
    OneMethodHost h ({ limitMs }, method);
    ASSERT_EQ (h.error, "");
    std::chrono::milliseconds used {};
    const auto result = h.call (text, "a limit of an eighth of the built-in's time", &used);
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.startsWith ("P.Run, line 3: the call ran longer than " + hostsim::Value::formatNumber (limitMs / 1000.0)
                                            + " s, the host's time limit for one call"))
        << result.message;
    EXPECT_LT (used.count(), wholeTime.count() / 2)
        << "under a limit of " << limitMs << " ms the call used " << used.count() << " ms of the built-in's " << wholeTime.count();
}

TEST (CallBounds, SplitStringStopsAtTheElementBoundBeforeMakingEveryPart)
{
    // 64 MiB of commas would make 67 million parts.
    const auto result = runWith ({}, doubled ("s", ",", 25) + "return SplitString(s, ',').NumChildren;", "the element bound");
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
        const auto result = runWith (c.limits, nested (c.levels), c.what);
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
                                 doubled ("s", "x", 23) + "a = CreateSparseArray();\nfor i = 0 to 40 { a.Push(s & i); }\nreturn a.Length;",
                                 "the call's memory bound");
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.startsWith ("P.Run, line 11: the plug-ins hold more than 128 MiB of memory, the most the host gives them"))
        << result.message;
}

TEST (CallBounds, CopiesOfALargeArrayCountTowardTheCallsMemory)
{
    // Ten copies of an array of a million elements, each made by one statement.
    const auto result = runWith ({ 60'000, size_t { 256 } << 20, size_t { 128 } << 20 },
                                 "a = CreateSparseArray();\nfor i = 0 to 1000000 { a[i] = i; }\nk = CreateSparseArray();\n"
                                 "for i = 0 to 10 { k[i] = a.Slice(0); }\nreturn k.Length;",
                                 "the call's memory bound");
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.startsWith ("P.Run, line 11: the plug-ins hold more than 128 MiB of memory, the most the host gives them"))
        << result.message;
}

TEST (CallBounds, RunningOutOfMemoryInsideAnArrayEndsTheCallNotTheHost)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // In a process of its own, whose address space ends 768 MiB past what it uses; a million texts of
    // a kilobyte each do not fit.
    EXPECT_EXIT (
        {
            rlimit room {};
            room.rlim_cur = room.rlim_max = static_cast<rlim_t> (addressSpaceBytes() + (size_t { 768 } << 20));
            ::setrlimit (RLIMIT_AS, &room);
            const auto result = runWith ({ 600'000, size_t { 256 } << 20, std::numeric_limits<size_t>::max() },
                                         doubled ("t", "x", 10) + "a = CreateSparseArray();\nfor i = 0 to 2000000 { a[i] = t & i; }\nreturn a.Length;",
                                         "the machine's memory");
            std::cerr << result.message << std::endl;
            std::_Exit (result.message.startsWith ("P.Run, line 11: the machine has no memory left for the call") ? 0 : 1);
        },
        testing::ExitedWithCode (0), "P.Run, line 11: the machine has no memory left for the call");
}

// One statement joining a thousand copies of a 64 MiB text stops at the text bound after a few.
TEST (CallBounds, JoiningManyCopiesOfALongTextStopsAtTheTextBound)
{
    // The time limit only bounds a hang: under load the copies' page faults alone took 3 s.
    const auto result = runWith ({ 60'000 }, doubled ("s", "x", 26) + "a = CreateSparseArray();\nfor i = 0 to 1000 { a[i] = s; }\nreturn a.Join('');",
                                 "the text bound");
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.startsWith ("P.Run, line 12: text too large: joining an array, part by part, would make")) << result.message;
}

TEST (CallBounds, CharAtWalksALongTextCharacterByCharacter)
{
    // Each CharAt near the end of 128 MiB used to walk the text from its start.
    OneMethodHost h ({ 60'000 }, "(s) {\nSetInterpreterOption(TreatSingleCharacterAsString);\nn = 0;\n"
                                 "for i = 134000000 to 134100000 { if (CharAt(s, i) = 'x') { n = n + 1; } }\nreturn n;\n}");
    ASSERT_EQ (h.error, "");
    const auto result = h.call (juce::String::repeatedString ("x", 1 << 27), "the 60 s time limit");
    ASSERT_TRUE (result.ok()) << result.message;
    EXPECT_EQ (result.value, juce::var (100000));

    // Forward, back, past either end and through characters of several bytes.
    SnippetHost s (false);
    const auto read = s.run ("SetInterpreterOption(TreatSingleCharacterAsString);\nt = 'a' & Chr(233) & 'b' & Chr(8364);\n"
                             "return CharAt(t, 3) & CharAt(t, 1) & CharAt(t, 0) & CharAt(t, 4) & CharAt(t, -1) & CharAt(t, 2) & CharAt(t, 3);");
    ASSERT_TRUE (read.ok()) << read.message;
    EXPECT_EQ (read.value.toString(), juce::String::charToString (8364) + juce::String::charToString (233) + "ab" + juce::String::charToString (8364));
}

// However a call spends its time (statements that each take long, as Length of a long text walks
// all of it; thousands of quick ones and then slow ones; one statement of many slow operators), it
// stops soon after its limit: timed in the call's processor time, which a busy machine does not stretch.
TEST (CallBounds, ACallStopsSoonAfterItsTimeLimitWhateverItsStatements)
{
    juce::String chain ("n = 0");
    for (int i = 0; i < 900; ++i)
        chain << " + Length(s & 'a')";
    struct Case
    {
        const char* what;
        juce::String body;
        int textLength;
    };
    const Case cases[] = {
        { "slow statements", "n = 0;\nwhile (true) { n = n + Length(s); }", 1 << 27 },
        { "5,000 quick statements, then slow ones", "n = 0;\nfor i = 0 to 5000 { n = n + 1; }\nwhile (true) { n = n + Length(s); }", 1 << 27 },
        { "one statement of 900 slow operators", "while (true) { " + chain + "; }", 1 << 24 },
    };
    for (const auto& c : cases)
    {
        OneMethodHost h ({ 1000 }, "(s) {\n" + c.body + "\n}");
        ASSERT_EQ (h.error, "") << c.what;
        const auto text = juce::String::repeatedString ("x", c.textLength);
        std::chrono::milliseconds used {};
        const auto result = h.call (text, juce::String ("the 1 s time limit after ") + c.what, &used);
        EXPECT_TRUE (result.message.startsWith ("P.Run, line ") && result.message.contains (": the call ran longer than 1 s"))
            << c.what << ": " << result.message;
        EXPECT_LT (used.count(), 4000) << c.what << ": the call used " << used.count() << " ms of processor time under a 1 s limit";
    }
}

// The memory bound counts what the plug-ins hold, not what one call added: calls that each keep
// less than it in a global stop once together they hold more.
TEST (CallBounds, WhatEarlierCallsKeptCountsTowardTheMemoryBound)
{
    // Each call keeps twelve new texts of 8 MiB, about 100 MiB.
    hostsim::HostSession host (configWith ({ 60'000, size_t { 256 } << 20, size_t { 256 } << 20 }));
    ASSERT_EQ (host.loadPluginText ("P", "{\n\tKept \"\"\n\tRun \"() {\n" + doubled ("s", "x", 23)
                                             + "a = CreateSparseArray(Kept);\nfor i = 0 to 12 { a.Push(s & i); }\nKept = a;\nreturn a.Length;\n}\"\n}\n"),
               "");
    juce::StringArray outcomes;
    for (int call = 1; call <= 4; ++call)
    {
        const auto result = ov::test::callWithin (host, 60'000, "the memory bound", [&host] { return host.callMethod ("P", "Run", {}); });
        const bool refused = result.message.startsWith ("P.Run, line ")
                          && result.message.endsWith (": the plug-ins hold more than 256 MiB of memory, the most the host gives them");
        outcomes.add (result.ok() ? "returned" : refused ? "refused" : result.message);
    }
    EXPECT_EQ (outcomes.joinIntoString (" | "), "returned | returned | refused | refused");
}

// A call stopped at the memory bound can leave the plug-ins holding more than it (a global filled
// in place); a later call may still run to let it go, but not add to it.
TEST (CallBounds, PlugInsHoldingMoreThanTheBoundCanStillLetItGo)
{
    hostsim::HostSession host (configWith ({ 60'000, size_t { 256 } << 20, size_t { 256 } << 20 }));
    ASSERT_EQ (host.loadPluginText ("P", "{\n\tKept \"\"\n\tFill \"() {\n" + doubled ("s", "x", 23)
                                             + "Kept = CreateSparseArray();\nfor i = 0 to 100 { Kept.Push(s & i); }\nreturn Kept.Length;\n}\"\n"
                                               "\tGrow \"() {\nfor i = 0 to 20 { Kept.Push(Kept[0] & i); }\nreturn Kept.Length;\n}\"\n"
                                               "\tClear \"() {\nKept = CreateSparseArray();\nreturn Kept.Length;\n}\"\n}\n"),
               "");
    juce::StringArray outcomes;
    for (const auto* method : { "Fill", "Grow", "Clear", "Fill" })
    {
        const auto result = ov::test::callWithin (host, 60'000, "the memory bound", [&] { return host.callMethod ("P", method, {}); });
        const bool refused = result.message.endsWith (": the plug-ins hold more than 256 MiB of memory, the most the host gives them");
        outcomes.add (juce::String (method) + " " + (result.ok() ? "returned" : refused ? "refused" : result.message));
    }
    EXPECT_EQ (outcomes.joinIntoString (" | "), "Fill refused | Grow refused | Clear returned | Fill refused");
}
