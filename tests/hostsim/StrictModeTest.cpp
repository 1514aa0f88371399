#include "SnippetHost.h"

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
    auto config = hostsim::HostConfig::forProjectTests();
    config.trustedMembers.clear();
    hostsim::HostSession host (config);
    ASSERT_EQ (host.loadPluginText ("P", "{ Run \"() { return Sibelius.GetUserSibeliusFolder(); }\" }"), "");
    auto result = host.callMethod ("P", "Run", {});
    EXPECT_TRUE (result.message.contains ("Sibelius.GetUserSibeliusFolder is an assumed host member")) << result.message;
}

TEST (StrictModeScope, LoadErrorListsEveryFindingWithItsLine)
{
    hostsim::HostSession host (hostsim::HostConfig::forProjectTests());
    auto error = host.loadPluginText ("Q", "{\n\tRun \"() {\n\tx = 1 + 2 * 3;\n\ty = X;\n\treturn y;\n}\"\n}");
    EXPECT_TRUE (error.contains ("Q.plg, line 3: ") && error.contains ("[mixed-arithmetic]")) << error;
    EXPECT_TRUE (error.contains ("Q.plg, line 4: ") && error.contains ("[spelling]")) << error;
}
