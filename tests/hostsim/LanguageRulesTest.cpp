/*
 * Runs short script bodies in the simulated host and checks the value they return, as JSON text,
 * or the way the run ended. The rules table feeds one parameterized test that runs each row in a
 * new SnippetHost, strict unless the row opts out. The LanguageRun tests look at runs that stop,
 * exit or fail, and at the method and line their messages name. Bodies can also use what the
 * snippet's plug-in provides, such as the method Twice and the global Greeting.
 */
#include "SnippetHost.h"

#include "AssumedMemberLists.h"

#include <gtest/gtest.h>

using ov::test::SnippetHost;

namespace
{
struct Rule
{
    // Many rows join several results with & to check them in one text, to be read piece by piece:
    // "13-1" is 1, 3 and -1 from three searches, and "18170" is a length of 18 followed by the
    // values 17 and 0.
    const char* body;
    // JSON keeps types apart that the language converts freely: '' & (1 + 2) gives the text "3"
    // with quotes, while 0 + '12' gives the number 12 without them.
    const char* expectedJson;
    bool strict = true; // rows that rely on a disputed rule run without strict mode
};

// Results that may surprise: 2 + 3 * 4 is worked out as 5 * 4, giving 20. Text that looks like
// numbers is compared as numbers, so '2' < '10' holds. A loop stops before its bound, so 3 to -1
// step -1 visits 3, 2, 1, 0, and the bound is read once: setting n to 1 inside the loop still
// gives 012. A switch takes the first matching case only, wherever its default stands. Setting
// a[5] in an empty array makes its length 6. Dictionary keys differ by case, so K3 is added after
// k19 while k3 keeps its place.
const Rule rules[] = {
    // arithmetic reads left to right, without precedence
    { "return 2 + 3 * 4;", "20", false },
    { "return 2 + (3 * 4);", "14" },
    { "return 10 - 2 - 3;", "5" },
    { "return 7 % 3;", "1" },
    { "return -(2 - 5);", "3" },
    { "return 6 / 4;", "1.5", false },
    // text and numbers convert into each other
    { "return '' & (1 + 2);", "\"3\"" },
    { "return 0 + '2 charts';", "2", false },
    { "return 0 + '12';", "12" },
    { "return 'a' & 1.5 & True & null;", "\"a1.5true\"" },
    { "return 'it\\'s\\tok\\n';", "\"it's\\tok\\n\"" },
    { "return 'x\\*y';", "\"x*y\"" },
    // comparisons
    { "return 1 = '1';", "true" },
    { "return 2 < 10;", "true" },
    { "return '2' < '10';", "true" },
    { "return 'abc' < 'abd';", "true" },
    { "return 'true' = True;", "true" },
    { "return 'abc' = 'ABC';", "false" },
    { "return null = null;", "true" },
    { "return 0 = null;", "false" },
    { "return 1 = 1 and 2 = 3;", "false" },
    { "return 1 = 2 or 3 = 3;", "true" },
    { "return not (1 = 2);", "true" },
    // loops: exclusive upper bound, step, for each
    { "s = ''; for i = 0 to 3 { s = s & i; } return s;", "\"012\"" },
    { "s = ''; for i = 3 to -1 step -1 { s = s & i; } return s;", "\"3210\"" },
    { "s = ''; for i = 0 to 10 step 3 { s = s & i; } return s;", "\"0369\"" },
    { "for i = 5 to 5 { return 1; } return 0;", "0" },
    { "n = 3; s = ''; for i = 0 to n { n = 1; s = s & i; } return s;", "\"012\"" },
    { "i = 0; while (i < 4) { i = i + 1; } return i;", "4" },
    { "a = CreateSparseArray('x', 'y'); s = ''; for each v in a { s = s & v; } return s;", "\"xy\"" },
    // conditions and switch without fall-through
    { "if (false) { return 1; } else { if (true) { return 2; } } return 3;", "2" },
    { "IF (TRUE) { RETURN 'k'; } RETURN 'n';", "\"k\"" },
    { "r = ''; switch (2) { case (1) { r = 'one'; } case (2) { r = 'two'; } case (2) { r = 'again'; } default { r = 'other'; } } return r;", "\"two\"" },
    { "r = ''; switch ('z') { default { r = 'other'; } case ('a') { r = 'a'; } } return r;", "\"other\"" },
    { "r = 'none'; switch (true) { case (1 = 2) { r = 'a'; } case (2 = 2) { r = 'b'; } } return r;", "\"b\"" },
    // where a value stands, Default is the host's break-type constant, not the switch word
    { "r = Default; switch (r) { case (Default) { r = 'no break'; } default { r = 'other'; } } return r;", "\"no break\"", false },
    // methods: own, by indirection, missing arguments, no return
    { "return Twice(4);", "8" },
    { "return Self.Twice(5);", "10" },
    { "n = 'Greeting'; return @n;", "\"hello\"" },
    { "m = 'Twice'; return @m(4);", "8" },
    { "return SecondIsNull(1);", "true" },
    { "return NoReturn();", "null" },
    { "return NoReturn() = null;", "true" },
    // dictionaries with bound methods and user properties
    { "d = CreateDictionary('base', 'B'); d.SetMethod('Cat', Self, 'JoinBase'); return d.Cat('x');", "\"Bx\"" },
    { "d = CreateDictionary('a', 1); d.b = 2; d['c'] = 3; s = ''; for each Name k in d { s = s & k; } return s;", "\"abc\"" },
    { "d = CreateDictionary('a', 1, 'b', 2); s = ''; for each Pair p in d { s = s & p.Name & p.Value; } return s;", "\"a1b2\"" },
    { "d = CreateDictionary(); return d.missing = null;", "true" },
    { "d = CreateDictionary('k', 1); return d.PropertyExists('k') & d.PropertyExists('j');", "\"truefalse\"" },
    { "d = CreateDictionary(); d._property:x = 5; return d.x;", "5" },
    { "d = CreateDictionary(); d.SetMethod('T', Self, 'Twice'); return d.MethodExists('T');", "true" },
    { "d = CreateDictionary('n', 1, 'l', CreateSparseArray(1, 'two')); return d;", "{\"n\": 1, \"l\": [1, \"two\"]}" },
    { "return CreateDictionary('msgId', 3, 'methodRes', NoReturn());", "{\"msgId\": 3, \"methodRes\": null}" },
    // a dictionary of many keys keeps their order, case and values
    { "d = CreateDictionary(); for i = 0 to 20 { d['k' & i] = i; } d['k3'] = 'x'; d['K3'] = 'y'; d.k19 = 'z'; s = '';"
      " for each Name k in d { s = s & k & ','; } return s & d['k3'] & d['K3'] & d.k19 & d.k20 & d.PropertyExists('K4');",
      "\"k0,k1,k2,k3,k4,k5,k6,k7,k8,k9,k10,k11,k12,k13,k14,k15,k16,k17,k18,k19,K3,xyzfalse\"" },
    { "d = CreateDictionary(); for i = 0 to 18 { d['k' & i] = i; } return d.GetPropertyNames().Length & d.k17 & d['k0'];", "\"18170\"" },
    // plug-in globals
    { "Self._property:Made = 3; return Made + 1;", "4" },
    { "Greeting = 'bye'; return Self.Greeting;", "\"bye\"" },
    // locals are one name however they are spelt
    { "Count = 1; count = COUNT + 1; return cOUNT;", "2", false },
    { "return Self.DataExists('Greeting') & Self.MethodExists('Twice') & Self.MethodExists('Nope');", "\"truetruefalse\"" },
    // sparse arrays
    { "a = CreateSparseArray(); a[5] = 'x'; return a.Length;", "6" },
    { "a = CreateSparseArray(); a[2] = 'x'; return a;", "[null, null, \"x\"]" },
    { "a = CreateSparseArray('a', 'b'); a.Push('c'); return a.Join('-');", "\"a-b-c\"" },
    { "a = CreateSparseArray(); a[3] = 1; a[7] = 2; s = ''; for each i in a.ValidIndices { s = s & i & ','; } return s;", "\"3,7,\"" },
    { "a = CreateSparseArray(1, 2, 3); last = a.Pop(); return last & a.Length;", "\"32\"" },
    { "return CreateSparseArray(1, 2, 3, 4).Slice(1, 3);", "[2, 3]" },
    // built-in text functions
    { "return Substring('abcdef', 1, 2) & Substring('abc', 1);", "\"bcbc\"" },
    { "return Length('abc') + Length(12345);", "8" },
    { "return Chr(65) & Asc('a');", "\"A97\"" },
    { "return JoinStrings(SplitString('a,b;;c', ',;', True), '|');", "\"a|b|c\"" },
    { "return JoinStrings(SplitString('a,b;;c', ',;'), '|');", "\"a|b||c\"" },
    { "return JoinStrings(SplitString('x y', ' '), '+');", "\"x+y\"" },
    { "return RoundDown(7 / 2) & RoundUp(0.2) & Round(2.5);", "\"313\"", false },
    { "return LowerCase('AbC') & UpperCase('x');", "\"abcX\"" },
    { "SetInterpreterOption(TreatSingleCharacterAsString); return CharAt('abc', 1);", "\"b\"" },
    { "return IsObject(CreateDictionary()) & IsObject('x');", "\"truefalse\"" },
    { "return utils.Pos('b', 'abcb') & utils.PosReverse('b', 'abcb') & utils.Pos('z', 'abc');", "\"13-1\"" },
    { "return utils.IsNumeric('12', true) & utils.IsNumeric('1.5', true) & utils.IsNumeric('x', false);", "\"truefalsefalse\"" },
    // comments
    { "// a comment\nx = 1; /* a block\ncomment */ return x;", "1" },
};

class LanguageRules : public ::testing::TestWithParam<Rule>
{
};

// Shows the script itself when a row fails, as the test's name only gives its index; it has to
// share the namespace of Rule for GoogleTest to find it.
void PrintTo (const Rule& rule, std::ostream* os) { *os << rule.body; }
} // namespace

TEST_P (LanguageRules, SnippetGivesExpectedValue)
{
    auto& rule = GetParam();
    // A new host for each row, so globals a body changes, such as Greeting, are back to their
    // first value in the next.
    SnippetHost h (rule.strict);
    auto result = h.run (rule.body);
    // A run that failed has no value worth comparing, so the test ends here and shows the script
    // with its error.
    ASSERT_TRUE (result.ok()) << rule.body << "\n" << result.message;
    EXPECT_EQ (ov::test::asJson (result.value), juce::String (rule.expectedJson)) << rule.body;
}

// Names come from the row's index because a script holds characters a test name may not have. A
// row put in the middle therefore renames those after it.
INSTANTIATE_TEST_SUITE_P (Table, LanguageRules, ::testing::ValuesIn (rules),
                          [] (const auto& info) { return "row" + std::to_string (info.index); });

// A script can end early in three ways that callers have to tell apart: stopped with a message,
// exited on request, or failed with an error.
TEST (LanguageRun, EndsOfRunAreReportedApart)
{
    struct Case
    {
        const char* body;
        hostsim::RunResult::Outcome outcome;
        const char* message;
    };
    const Case cases[] = {
        { "StopPlugin('halt'); return 1;", hostsim::RunResult::Outcome::stopped, "halt" },
        { "ExitPlugin(); return 1;", hostsim::RunResult::Outcome::exited, "" },
        { "x = 1;\nreturn y;", hostsim::RunResult::Outcome::failed, "P.Run, line 9: unknown name 'y'" },
        { "x = 'a\nb\\\nc';\nreturn y;", hostsim::RunResult::Outcome::failed, "P.Run, line 11: unknown name 'y'" },
        { "d = null;\n\nreturn d.x;", hostsim::RunResult::Outcome::failed, "P.Run, line 10: reading 'x' needs an object, got null" },
        { "return Twice(1, 2);", hostsim::RunResult::Outcome::failed, "P.Twice takes 1 argument(s), got 2" },
        { "return Nope();", hostsim::RunResult::Outcome::failed, "unknown method 'Nope'" },
        { "return 1 / 0;", hostsim::RunResult::Outcome::failed, "division by zero" },
        { "while (true) { x = 1; }", hostsim::RunResult::Outcome::failed, "steps" },
    };
    for (auto& c : cases)
    {
        SnippetHost h;
        auto result = h.run (c.body);
        // Cast to int so that a mismatch prints two numbers; GoogleTest has no readable form for a
        // scoped enum without a printer.
        EXPECT_EQ (static_cast<int> (result.outcome), static_cast<int> (c.outcome)) << c.body << "\n" << result.message;
        // Only part of the message is required, so a row can leave out the place of the error
        // where it does not matter.
        EXPECT_TRUE (result.message.contains (c.message)) << c.body << "\n" << result.message;
    }
}

TEST (LanguageRun, ErrorInACalledMethodNamesThatMethodAndLine)
{
    hostsim::HostSession host (ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin());
    ASSERT_EQ (host.loadPluginText ("Lib", "{\n\tBad \"(x) {\n\ty = x;\n\treturn y.z;\n}\"\n}"), "");
    ASSERT_EQ (host.loadPluginText ("App", "{\n\tRun \"() {\n\treturn Lib.Bad(1);\n}\"\n}"), "");
    auto result = host.callMethod ("App", "Run", {});
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    // Checking the start of the message makes sure the innermost method is named first, and not
    // the caller App.Run.
    EXPECT_TRUE (result.message.startsWith ("Lib.Bad, line 4: ")) << result.message;
}

// Run calls itself without end. The interpreter has to reach its own nesting limit before the
// native stack runs out, since an overflow there would take the whole test process down.
TEST (LanguageRun, DeepRecursionFailsInsteadOfCrashing)
{
    hostsim::HostSession host;
    ASSERT_EQ (host.loadPluginText ("R", "{ Run \"() { return Run(); }\" }"), "");
    auto result = host.callMethod ("R", "Run", {});
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    // Tells the nesting limit apart from other ways to fail, such as the limit on steps.
    EXPECT_TRUE (result.message.contains ("nested deeper")) << result.message;
}
