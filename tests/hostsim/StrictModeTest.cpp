/*
 * Checks strict mode from both sides: scripts that lean on an unverified rule must fail with that
 * rule's tag, and the same scripts must run on a lenient host. Two tables drive this, one for
 * plain snippets and one for snippets that need the music score, each through its own
 * parameterised test. The remaining tests cover what a trust list lets through, in which plug-in
 * it applies, and how findings are reported. Hosts are built inside the tests, so nothing passes
 * from one test to another, though some tests run several scripts on one host on purpose.
 */
#include "FixtureHost.h"
#include "MusicHost.h"
#include "SnippetHost.h"

#include "AssumedMemberLists.h"

#include <gtest/gtest.h>

using ov::test::SnippetHost;

namespace
{
// Filled by position. The strict run is judged by `rule` and `atLoad`; the lenient run only has to
// succeed.
struct Finding
{
    const char* body;
    // Written without brackets; it is also the start of the test's name, so it must begin with a
    // letter and hold only letters, digits and hyphens.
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
    { "return CreateArray().Length;", "oldstyle-member", false },
    { "a = SplitString('a,b', ','); a.Push('c'); return 1;", "oldstyle-member", false },
    { "return SplitString('a,b', ',').Join('+');", "oldstyle-member", false },
};

class StrictMode : public ::testing::TestWithParam<Finding>
{
};

/** A table row's test name: its rule and its place. */
template <typename Row>
std::string nameByRule (const ::testing::TestParamInfo<Row>& info)
{
    // Works for any row type with a `rule` field, which is why both tables can share it.
    auto name = std::string (info.param.rule);
    // GoogleTest does not accept hyphens in parameter names.
    std::replace (name.begin(), name.end(), '-', '_');
    // The index keeps names unique where a rule occurs more than once: the two spelling rows
    // become spelling_5 and spelling_6. Inserting a row therefore renames the ones after it.
    return name + "_" + std::to_string (info.index);
}

// Must be in the same namespace as Finding for GoogleTest to find it; a failure then shows the
// script.
void PrintTo (const Finding& f, std::ostream* os) { *os << f.body; }
} // namespace

TEST_P (StrictMode, RelianceOnAnUnverifiedRuleFailsWithItsOwnDiagnostic)
{
    auto& f = GetParam();
    // The flag selects strict mode; the second host below gets false and the same script.
    SnippetHost strict (true);
    auto result = strict.run (f.body);
    EXPECT_EQ (result.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (result.message.contains ("[" + juce::String (f.rule) + "]")) << result.message;
    // Compares two booleans, so it checks both ways. `1 + 2 * 3` can be judged from its text and
    // must fail with the load prefix, while `0 + 'abc'` depends on the values met and must fail
    // without it.
    EXPECT_EQ (result.message.startsWith ("load: P.plg, line "), f.atLoad) << result.message;

    SnippetHost tolerant (false);
    auto relaxed = tolerant.run (f.body);
    // Only success is required; what the lenient host returns is not compared.
    EXPECT_TRUE (relaxed.ok()) << relaxed.message;
}

INSTANTIATE_TEST_SUITE_P (Table, StrictMode, ::testing::ValuesIn (findings),
                          nameByRule<Finding>);

TEST (StrictModeScope, TrustedAssumedMembersAndHostNamesPass)
{
    // utils.Pos is assumed but trusted by the project; Trace/trace are host names, exempt from the spelling check.
    SnippetHost h (true);
    auto result = h.run ("Trace('a'); trace('b'); return utils.Pos('b', 'abc');");
    ASSERT_TRUE (result.ok()) << result.message;
    // Positions count from 0, so 'b' in 'abc' is at 1.
    EXPECT_EQ (ov::test::asJson (result.value), "1");
}

TEST (StrictModeScope, UntrustedWhenTheProjectHasNotDecided)
{
    auto config = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
    // Starts from the full configuration and empties only the trust list, so every other setting
    // stays as the other tests use it.
    config.trustedMembers.clear();
    hostsim::HostSession host (config);
    // An empty string means the text loaded. It also shows that an assumed member is no load
    // finding: the refusal comes when the method runs.
    ASSERT_EQ (host.loadPluginText ("P", "{ Run \"() { return Sibelius.GetUserSibeliusFolder(); }\" }"), "");
    auto result = host.callMethod ("P", "Run", {});
    EXPECT_TRUE (result.message.contains ("Sibelius.GetUserSibeliusFolder is an assumed host member")) << result.message;
}

TEST (StrictModeScope, TheTrustListNamesAMemberInAnyCaseAndTrustsNothingElse)
{
    // Each row is one call: a member read after a trusted one (or read again) is judged on its own.
    struct Row { const char* trusted; const char* body; const char* refused; }; // "" when the call passes
    // Letter case is ignored but nothing else is forgiven: a trailing space or a name without its
    // owner matches nothing. The last two rows trust one member and then use another, so trust
    // given to the first must not spread to the second.
    const Row rows[] = {
        { "Sibelius.GetUserSibeliusFolder", "return Sibelius.GetUserSibeliusFolder();", "" },
        { "sibelius.getusersibeliusfolder", "a = Sibelius.GetUserSibeliusFolder(); return Sibelius.GetUserSibeliusFolder();", "" },
        { "SIBELIUS.GetUserSibeliusFOLDER", "return Sibelius.GetUserSibeliusFolder();", "" },
        { "Sibelius.GetUserSibeliusFolder ", "return Sibelius.GetUserSibeliusFolder();", "Sibelius.GetUserSibeliusFolder" },
        { "GetUserSibeliusFolder", "return Sibelius.GetUserSibeliusFolder();", "Sibelius.GetUserSibeliusFolder" },
        { "Sibelius.GetUserSibeliusFolder", "a = Sibelius.GetUserSibeliusFolder(); return utils.Pos('b', 'abc');", "utils.Pos" },
        { "utils.pos", "a = utils.Pos('b', 'abc'); b = utils.Pos('c', 'abc'); return Sibelius.GetUserSibeliusFolder();",
          "Sibelius.GetUserSibeliusFolder" },
    };
    for (const auto& row : rows)
    {
        // A new host for each row, since the trust list is fixed when the host is made.
        hostsim::HostSession host (hostsim::HostConfig::strictTrusting ({ row.trusted }));
        ASSERT_EQ (host.loadPluginText ("P", "{ Run \"() { " + juce::String (row.body) + " }\" }"), "") << row.body;
        // The second call on the same host must end as the first did, so a verdict kept from the
        // first call cannot change the answer.
        for (int call = 1; call <= 2; ++call)
        {
            const auto result = host.callMethod ("P", "Run", {});
            const juce::String refused (row.refused);
            if (refused.isEmpty())
                EXPECT_TRUE (result.ok()) << row.trusted << " / " << row.body << ": " << result.message;
            else
                EXPECT_TRUE (result.message.contains ("strict mode: " + refused + " is an assumed host member, not confirmed [unverified-member]"))
                    << row.trusted << " / " << row.body << ": " << result.message;
        }
    }
}

// A product's list trusts what that product's own text calls: a member only the companion's list
// names is refused in the product's methods, so either list dropping an entry is missed.
TEST (StrictModeScope, AMemberTrustedForOnePlugInPassesInThatPlugInsMethodsOnly)
{
    // `passes` follows from whose text holds the read, not from which plug-in was called first.
    struct Row { const char* plugin; const char* method; bool passes; };
    const Row rows[] = {
        { "A", "Read", true },         // its own method
        { "B", "Read", false },        // another plug-in's
        { "A", "CallB", false },       // A calling B's method: B's text reads it
        { "B", "CallA", true },        // B calling A's method: A's text reads it
        { "A", "ReadThenCallB", false }, // trusted in A first, then read in B in the same call
    };
    // The part before the slash limits the entry to that plug-in's text; the entries in the test
    // above have no slash and hold for the plug-in they are used in.
    hostsim::HostSession host (hostsim::HostConfig::strictTrusting ({ "A/Sibelius.GetUserSibeliusFolder" }));
    // Both plug-ins load the same methods, so a difference in outcome can only come from whose
    // text makes the read.
    const juce::String methods = "Read \"() { return Sibelius.GetUserSibeliusFolder(); }\" CallA \"() { return A.Read(); }\" "
                                 "CallB \"() { return B.Read(); }\" ReadThenCallB \"() { folder = Sibelius.GetUserSibeliusFolder(); return B.Read(); }\"";
    for (const auto* plugin : { "A", "B" })
        ASSERT_EQ (host.loadPluginText (plugin, "{ " + methods + " }"), "") << plugin;
    // All rows share one host, so a read trusted in A's method has already happened when B's
    // method is tried, and must not count for it.
    for (const auto& row : rows)
    {
        const auto result = host.callMethod (row.plugin, row.method, {});
        // A refusal is placed at B.Read even when the call began in A through CallB or
        // ReadThenCallB: the method that reads the member is named, not its caller.
        if (row.passes)
            EXPECT_TRUE (result.ok()) << row.plugin << "." << row.method << ": " << result.message;
        else
            EXPECT_TRUE (result.message.startsWith ("B.Read, line 1: strict mode: Sibelius.GetUserSibeliusFolder is an assumed host member"))
                << row.plugin << "." << row.method << ": " << result.message;
    }
}

TEST (StrictModeScope, LoadErrorListsEveryFindingWithItsLine)
{
    hostsim::HostSession host (ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin());
    auto error = host.loadPluginText ("Q", "{\n\tRun \"() {\n\tx = 1 + 2 * 3;\n\ty = X;\n\treturn y;\n}\"\n}");
    // Both findings come from one load, so checking must go on after the first.
    EXPECT_TRUE (error.contains ("Q.plg, line 3: ") && error.contains ("[mixed-arithmetic]")) << error;
    EXPECT_TRUE (error.contains ("Q.plg, line 4: ") && error.contains ("[spelling]")) << error;
}

TEST (StrictModeScope, ArraysAnswerTheMembersAttestedForTheirKind)
{
    SnippetHost h (true);
    // The array from SplitString is asked for NumChildren and joined, and the sparse one is asked
    // for Length; crossing these over is refused in the table above. The answer is "a+b", 2, 2 and
    // the empty join of an empty array, which gives "a+b22".
    auto result = h.run ("old = SplitString('a,b', ','); s = CreateSparseArray('c', 'd');\n"
                         "return JoinStrings(old, '+') & old.NumChildren & s.Length & JoinStrings(CreateArray(), '-');");
    ASSERT_TRUE (result.ok()) << result.message;
    EXPECT_EQ (result.value.toString(), "a+b22");
}

TEST (StrictModeScope, OnlyTheUntypedLoopWalksANoteRest)
{
    // The oboe's second note-rest in the music fixture is a chord of two notes.
    const juce::String chord = "for each NoteRest x in Sibelius.ActiveScore.NthStaff(1).NthBar(1) { if (x.NoteCount = 2) { nr = x; } }\n";
    // The same chord is walked by both loops, so only the type word `Note` separates the refused
    // script from the accepted one.
    const juce::String typed = chord + "c = 0; for each Note n in nr { c = c + 1; } return c;";
    ov::test::FixtureHost strict (ov::test::MusicHost::config(), "music", "Music.plg", "music.json");
    auto refused = strict.runSnippet (typed);
    EXPECT_TRUE (refused.message.contains ("[typed-note-loop]")) << refused.message;
    // Runs on the host that has just refused the typed loop, so a refusal must leave it usable.
    auto untyped = strict.runSnippet (chord + "c = 0; for each n in nr { c = c + 1; } return c;");
    ASSERT_TRUE (untyped.ok()) << untyped.message;
    EXPECT_EQ (untyped.value.toString(), "2");

    // The lenient host counts the same 2 notes with the typed loop, so strict mode objects to the
    // form and not to its result.
    ov::test::FixtureHost lenient (hostsim::HostConfig {}, "music", "Music.plg", "music.json");
    auto counted = lenient.runSnippet (typed);
    ASSERT_TRUE (counted.ok()) << counted.message;
    EXPECT_EQ (counted.value.toString(), "2");
}

namespace
{
struct ScoreFinding
{
    const char* body;
    const char* rule;
    const char* named; // what the refusal must name
};

// Each relies on one unverified rule about the music fixture's score and runs clean without strict mode.
const juce::String bar = "bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\n";
// The first rows cover the containers a typed Note loop may be tried on; the message must say
// which one it was. In the others the argument number counts from 1, so 0.5 in the first place of
// AddNote is "argument 1 0.5".
const ScoreFinding scoreFindings[] = {
    { "for each Note n in bar { x = n.Pitch; } return 1;", "typed-note-loop", "in' a bar" },
    { "for each Note n in bar.ParentStaff { x = n.Pitch; } return 1;", "typed-note-loop", "in' a staff" },
    { "sel = Sibelius.ActiveScore.Selection; sel.SelectPassage(1, 1, 1, 1); for each Note n in sel { x = n.Pitch; } return 1;",
      "typed-note-loop", "in' a selection" },
    { "t = bar.AddText(0, 'dolce', 'text.staff.expression'); for each Note n in t { x = 1; } return 1;", "typed-note-loop",
      "in' a Text" },
    { "bar.AddNote(0, 60.5, 256); return 1;", "whole-number", "Bar.AddNote: pitch 60.5" },
    { "bar.AddNote(0, True, 256); return 1;", "whole-number", "Bar.AddNote: pitch true" },
    { "bar.AddNote(0.5, 60, 256); return 1;", "whole-number", "Bar.AddNote: argument 1 0.5" },
    { "return Sibelius.ActiveScore.NthStaff(1.5).StaffNum;", "whole-number", "Score.NthStaff: argument 1 1.5" },
    { "for each NoteRest nr in bar { for each n in nr { n.NoteStyle = 1.5; } } return 1;", "whole-number",
      "Note.NoteStyle: the value written 1.5" },
};

// Kept apart from StrictMode because these snippets need the music score and its trust list.
class StrictModeOnScore : public ::testing::TestWithParam<ScoreFinding>
{
};

void PrintTo (const ScoreFinding& f, std::ostream* os) { *os << f.body; }
} // namespace

TEST_P (StrictModeOnScore, RelianceOnAnUnverifiedRuleFailsNamingWhatItRelied)
{
    auto& f = GetParam();
    // Uses the music plug-in's own strict configuration, so members it trusts do not cause a
    // refusal ahead of the rule under test.
    ov::test::FixtureHost strict (ov::test::MusicHost::config(), "music", "Music.plg", "music.json");
    auto refused = strict.runSnippet (bar + f.body);
    EXPECT_EQ (refused.outcome, hostsim::RunResult::Outcome::failed);
    // The rule alone is not enough, as several rows share one; the named text shows that the
    // refusal is about this container or argument.
    EXPECT_TRUE (refused.message.contains ("[" + juce::String (f.rule) + "]") && refused.message.contains (f.named)) << refused.message;

    ov::test::FixtureHost lenient (hostsim::HostConfig {}, "music", "Music.plg", "music.json");
    auto relaxed = lenient.runSnippet (bar + f.body);
    EXPECT_TRUE (relaxed.ok()) << relaxed.message;
}

INSTANTIATE_TEST_SUITE_P (Table, StrictModeOnScore, ::testing::ValuesIn (scoreFindings),
                          nameByRule<ScoreFinding>);

TEST (StrictModeScope, ABareBreakNumberIsAsAssumedAsItsConstant)
{
    // 2 is the value of EndOfSystem and EndOfSystemOrPage: a plug-in trusting neither may not write it.
    auto config = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
    // Both constants have the value 2 and the expected refusal names both, so both are taken off.
    // This has to happen before the host below is built from the configuration.
    config.trustedMembers.removeString ("EndOfSystem");
    config.trustedMembers.removeString ("EndOfSystemOrPage");
    ov::test::FixtureHost strict (config, "music", "Music.plg", "music.json");
    // Ends just before the value, so the same write can be tried with 2, with 4 and with a
    // constant's name.
    const juce::String write = "Sibelius.ActiveScore.SystemStaff.NthBar(1).BreakType = ";
    auto refused = strict.runSnippet (write + "2; return 1;");
    EXPECT_TRUE (refused.message.contains ("Bar.BreakType = 2 is the value of EndOfSystem or EndOfSystemOrPage")
                 && refused.message.contains ("[unverified-member]")) << refused.message;
    // A value whose constant the plug-in trusts passes, written bare or as the constant.
    ASSERT_TRUE (config.trustedMembers.contains ("EndOfPage"));
    // Two writes in one script, the bare number first: if either were refused, the run would fail.
    auto trusted = strict.runSnippet (write + "4; " + write + "EndOfPage; return 1;");
    EXPECT_TRUE (trusted.ok()) << trusted.message;
}

TEST (StrictModeScope, ATypedLoopOverAStaffWalksItsObjectsOfThatTypeAndABarLoopItsBars)
{
    // The oboe holds note-rests in all three bars, two of them in bar 1; rests fill the gaps.
    ov::test::FixtureHost h (ov::test::MusicHost::config(), "music", "Music.plg", "music.json");
    auto walked = h.runSnippet ("staff = Sibelius.ActiveScore.NthStaff(1); text = '';\n"
                                "for each NoteRest nr in staff { if (nr.NoteCount > 0) { text = text & nr.ParentBar.BarNumber; } }\n"
                                "for each Bar b in staff { text = text & ' ' & b.BarNumber; }\nreturn text;");
    ASSERT_TRUE (walked.ok()) << walked.message;
    // The first loop adds the bar number of each note-rest with notes: 1, 1, 2 and 3, making
    // "1123". The NoteCount test keeps rests out of it. The second loop adds " 1", " 2" and " 3",
    // one for each bar.
    EXPECT_EQ (walked.value.toString(), "1123 1 2 3");
}
