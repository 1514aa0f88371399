#include "FixtureHost.h"
#include "MusicHost.h"
#include "SnippetHost.h"

#include "AssumedMemberLists.h"

#include <gtest/gtest.h>

using ov::test::SnippetHost;

namespace
{
struct Finding
{
    const char* body;
    const char* rule;
    bool atLoad; // found when the text loads, not when it runs
};

// Each row relies on one unverified rule and nothing else; every row also runs clean without strict mode.
const Finding findings[] = {
    { "return 1 + 2 * 3;", "mixed-arithmetic", true },
    { "return 'a' & 1 + 2;", "concat-arithmetic", true },
    { "return true and false or true;", "and-or", true },
    { "return not 1 = 2;", "not-operand", true },
    { "return 'say \\\"hi\\\"';", "double-quote", true },
    { "count = 1; return Count;", "spelling", true },
    { "d = CreateDictionary(); d.msgId = 1; return d.msgID;", "spelling", true },
    { "if (false) { x = 1; } else if (true) { x = 2; } return 1;", "else-if", true },
    { "return 0 + 'abc';", "text-arithmetic", false },
    { "return CharAt('abc', 1);", "char-value", false },
    { "return StrToNum('5');", "unverified-member", false },
    { "return utils.Replace('aXa', 'X', 'b');", "unverified-member", false },
    { "return JoinStrings(CreateSparseArray('a', 'b'), ',');", "sparse-joinstrings", false },
    { "return CreateSparseArray(1, 2).NumChildren;", "sparse-numchildren", false },
    { "return Sibelius.ReadTextFile('/nonexistent-folder/missing.txt');", "unverified-member", false },
};

class StrictMode : public ::testing::TestWithParam<Finding>
{
};

void PrintTo (const Finding& f, std::ostream* os) { *os << f.body; }
} // namespace

TEST_P (StrictMode, RelianceOnAnUnverifiedRuleFailsWithItsOwnDiagnostic)
{
    auto& f = GetParam();
    SnippetHost strict (true);
    auto result = strict.run (f.body);
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.contains ("[" + juce::String (f.rule) + "]")) << result.message;
    EXPECT_EQ (result.message.startsWith ("load: P.plg, line "), f.atLoad) << result.message;

    SnippetHost tolerant (false);
    auto relaxed = tolerant.run (f.body);
    EXPECT_TRUE (relaxed.ok()) << relaxed.message;
}

INSTANTIATE_TEST_SUITE_P (Table, StrictMode, ::testing::ValuesIn (findings),
                          [] (const auto& info)
                          {
                              auto name = std::string (info.param.rule);
                              std::replace (name.begin(), name.end(), '-', '_');
                              return name + "_" + std::to_string (info.index);
                          });

TEST (StrictModeScope, TrustedAssumedMembersAndHostNamesPass)
{
    // utils.Pos is assumed but trusted by the project; Trace/trace are host names, exempt from the spelling check.
    SnippetHost h (true);
    auto result = h.run ("Trace('a'); trace('b'); return utils.Pos('b', 'abc');");
    ASSERT_TRUE (result.ok()) << result.message;
    EXPECT_EQ (ov::test::asJson (result.value), "1");
}

TEST (StrictModeScope, UntrustedWhenTheProjectHasNotDecided)
{
    auto config = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
    config.trustedMembers.clear();
    hostsim::HostSession host (config);
    ASSERT_EQ (host.loadPluginText ("P", "{ Run \"() { return Sibelius.GetUserSibeliusFolder(); }\" }"), "");
    auto result = host.callMethod ("P", "Run", {});
    EXPECT_TRUE (result.message.contains ("Sibelius.GetUserSibeliusFolder is an assumed host member")) << result.message;
}

TEST (StrictModeScope, LoadErrorListsEveryFindingWithItsLine)
{
    hostsim::HostSession host (ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin());
    auto error = host.loadPluginText ("Q", "{\n\tRun \"() {\n\tx = 1 + 2 * 3;\n\ty = X;\n\treturn y;\n}\"\n}");
    EXPECT_TRUE (error.contains ("Q.plg, line 3: ") && error.contains ("[mixed-arithmetic]")) << error;
    EXPECT_TRUE (error.contains ("Q.plg, line 4: ") && error.contains ("[spelling]")) << error;
}

TEST (StrictModeScope, ArraysAnswerTheMembersAttestedForTheirKind)
{
    SnippetHost h (true);
    auto result = h.run ("old = SplitString('a,b', ','); s = CreateSparseArray('c', 'd');\n"
                         "return JoinStrings(old, '+') & old.NumChildren & s.Length & JoinStrings(CreateArray(), '-');");
    ASSERT_TRUE (result.ok()) << result.message;
    EXPECT_EQ (result.value.toString(), "a+b22");
}

TEST (StrictModeScope, OnlyTheUntypedLoopWalksANoteRest)
{
    // The oboe's second note-rest in the music fixture is a chord of two notes.
    const juce::String chord = "for each NoteRest x in Sibelius.ActiveScore.NthStaff(1).NthBar(1) { if (x.NoteCount = 2) { nr = x; } }\n";
    const juce::String typed = chord + "c = 0; for each Note n in nr { c = c + 1; } return c;";
    ov::test::FixtureHost strict (ov::test::MusicHost::config(), "music", "Music.plg", "music.json");
    auto refused = strict.runSnippet (typed);
    EXPECT_TRUE (refused.message.contains ("[typed-note-loop]")) << refused.message;
    auto untyped = strict.runSnippet (chord + "c = 0; for each n in nr { c = c + 1; } return c;");
    ASSERT_TRUE (untyped.ok()) << untyped.message;
    EXPECT_EQ (untyped.value.toString(), "2");

    ov::test::FixtureHost lenient (hostsim::HostConfig {}, "music", "Music.plg", "music.json");
    auto counted = lenient.runSnippet (typed);
    ASSERT_TRUE (counted.ok()) << counted.message;
    EXPECT_EQ (counted.value.toString(), "2");
}
