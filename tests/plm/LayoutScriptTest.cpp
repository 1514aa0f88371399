// The layout script: parsing into pages and systems, the 32-bit float division (checked against
// an independent float32 computation in node), and the script written from the host's pages.
#include "TestSupport.h"

#include "products/plm/LayoutScript.h"
#include "products/plm/PlmState.h"

#include <gtest/gtest.h>

namespace
{
// Anything that is not an array counts as an empty list, so callers can loop over a missing
// member. The array is returned by value, which also keeps it alive when a range-for iterates over
// the call directly.
juce::Array<juce::var> layoutItems (const juce::var& list)
{
    if (const auto* array = list.getArray())
        return *array;
    return {};
}

/** "1-4,5-8" */
juce::String systemsText (const juce::var& systems)
{
    // Bars are printed as they come, without dropping ranges that run backwards, so an empty
    // system such as 11-10 stays visible in the comparison.
    juce::StringArray parts;
    for (const auto& s : layoutItems (systems))
        parts.add (s["firstBar"].toString() + "-" + s["lastBar"].toString());
    return parts.joinIntoString (",");
}

/** "0:1-12a4[1-3,4-6,7-9,10-12] 1:13-22a3[...]" */
juce::String pagesText (const juce::var& result)
{
    juce::StringArray pages;
    for (const auto& p : layoutItems (result["pageList"]))
        pages.add (p["index"].toString() + ":" + p["firstBar"].toString() + "-" + p["lastBar"].toString() + "a"
                   + p["systemCount"].toString() + "[" + systemsText (p["systemList"]) + "]");
    return pages.joinIntoString (" ");
}

// Pages in messages count from 1, while the index in the result counts from 0: a fault in the
// entry after index 0 is reported as page 2.
juce::String syntaxError (int page, const juce::String& entry)
{
    return "Could not recognize syntax of page " + juce::String (page) + ": '" + entry + "'. Write " + plm::layoutEntryForm + ".";
}

// Standard error is captured together with standard output, so node's own complaint appears in the
// failure text. If node cannot start, the empty return parses to a value of size 0, which the
// caller's size check then rejects.
juce::String runNode (const juce::StringArray& args)
{
    juce::ChildProcess node;
    juce::StringArray command { "node", OV_PLM_ORACLE_SCRIPT };
    command.addArray (args);
    if (! node.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        ADD_FAILURE() << "node did not start (the float32 check needs node)";
        return {};
    }
    // This blocks until node has finished, so the exit code read next is final.
    auto output = node.readAllProcessOutput();
    EXPECT_EQ (node.getExitCode(), 0u) << output;
    return output;
}
} // namespace

TEST (LayoutScript, ScriptsParseIntoPagesAndSystems)
{
    // The expected ranges fit steps of bars divided by systems, each rounded to the nearest bar
    // with halves going up. For 22a3, ten bars from 13 give positions 13, 16.33, 19.67 and 23, so
    // systems start at 13, 16 and 20. A page with 0 systems becomes one range. A page ending
    // before it starts, like 10a2 after bar 12, has no ranges, and the next page starts at bar 11.
    // Pages ahead of a faulty entry are kept.
    const struct
    {
        const char* script;
        const char* pages;
        juce::String error;
    } cases[] = {
        { "8a2", "0:1-8a2[1-4,5-8]", {} },
        { "12a4 - 22a3", "0:1-12a4[1-3,4-6,7-9,10-12] 1:13-22a3[13-15,16-19,20-22]", {} },
        // The float position ends just below 11, so an extra 11-10 comes out.
        { "10a3", "0:1-10a3[1-3,4-7,8-10,11-10]", {} },
        { "7a2", "0:1-7a2[1-4,5-7]", {} },
        { "5a2", "0:1-5a2[1-3,4-5]", {} },
        { "9a4", "0:1-9a4[1-2,3-5,6-7,8-9]", {} },
        { "3a5", "0:1-3a5[1-1,2-1,2-2,3-2,3-3]", {} },
        { "6a0", "0:1-6a0[1-6]", {} },
        { "12a4 - 22", "0:1-12a4[1-3,4-6,7-9,10-12]", syntaxError (2, "22") },
        { "12A4", "", syntaxError (1, "12A4") },
        { "12a4a1", "", syntaxError (1, "12a4a1") },
        { "12a", "0:1-12a0[1-12]", {} },
        { "12a4\r\n22a3\r\n", "0:1-12a4[1-3,4-6,7-9,10-12] 1:13-22a3[13-15,16-19,20-22]", {} },
        { "  12 a 4\t", "0:1-12a4[1-3,4-6,7-9,10-12]", {} },
        { "12a-4", "0:1-12a0[1-12]", syntaxError (2, "4") },
        { "12a4 - 10a2 - 15a1", "0:1-12a4[1-3,4-6,7-9,10-12] 1:13-10a2[] 2:11-15a1[11-15]", {} },
        { "", "", {} },
        { " -\n - \t\r\n--", "", {} },
        // Numbers past the int range are held at its ends instead of overflowing.
        { "99999999999a1", "0:1-2147483647a1[1-2147483647]", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.script).replace ("\r", "\\r").replace ("\n", "\\n"));
        const auto result = plm::parseLayoutScript (c.script);
        EXPECT_EQ (pagesText (result), juce::String (c.pages));
        EXPECT_EQ (result["error"].toString(), c.error);
        // An absent error reads as the same empty text as an empty one, so the member's presence
        // is checked separately.
        EXPECT_EQ (result.getDynamicObject()->hasProperty ("error"), c.error.isNotEmpty());
    }
}

TEST (LayoutScript, TheResultHasTheMembersInTheirOrder)
{
    // Comparing the JSON text pins the order of the members as well as their values; an error
    // comes ahead of the page list.
    EXPECT_EQ (juce::JSON::toString (plm::parseLayoutScript ("8a2"), true),
               R"({"pageList": [{"index": 0, "firstBar": 1, "lastBar": 8, "systemCount": 2, )"
               R"("systemList": [{"firstBar": 1, "lastBar": 4}, {"firstBar": 5, "lastBar": 8}]}]})");
    EXPECT_EQ (juce::JSON::toString (plm::parseLayoutScript ("3a1 - x"), true),
               R"({"error": ")" + syntaxError (2, "x") + R"(", "pageList": [{"index": 0, "firstBar": 1, "lastBar": 3, )"
               R"("systemCount": 1, "systemList": [{"firstBar": 1, "lastBar": 3}]}]})");
}

TEST (LayoutScript, AScriptEndsAPageOnlyAtBarOneOrLater)
{
    // The host puts each page's end on its last bar, also for a page without systems.
    const struct { const char* script; bool ends; } cases[] = {
        { "a", false }, { "0a0", false }, { "0a3 - 0a1", false }, { "", false },
        { "1a1", true }, { "0a0 - 5a2", true }, { "12a4 - 10a2", true }, { "7a", true },
    };
    // One page is enough: 0a0 - 5a2 passes through its second entry, and 12a4 - 10a2 passes
    // although its second page has no systems.
    for (const auto& c : cases)
        EXPECT_EQ (plm::endsAPage (plm::parseLayoutScript (c.script)), c.ends) << c.script;
}

TEST (LayoutScript, LeadingNumbersAreReadAsTheCLibraryDoes)
{
    // Leading spaces and one sign are accepted and reading stops at the first other character, so
    // " 3 4" gives 3 but "- 3" gives 0. The lowest int is written as -2147483647 - 1 because the
    // literal 2147483648 does not fit an int.
    const struct { const char* text; int value; } cases[] = {
        { "12", 12 }, { "  -7x", -7 }, { "+5", 5 }, { "x5", 0 }, { "", 0 }, { " 3 4", 3 }, { "- 3", 0 },
        { "2147483647", 2147483647 }, { "2147483648", 2147483647 }, { "-2147483648", -2147483647 - 1 },
        { "-99999999999999999999", -2147483647 - 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (plm::readLeadingInt (c.text), c.value) << c.text;
}

TEST (LayoutScript, TheDivisionStepsA32BitFloatAsAnIndependentFloat32ComputationDoes)
{
    juce::Array<juce::var> cases;
    // Starting at first - 2 includes pages that end before they begin, and counts from -1 include
    // those asking for no systems. The range from 16777200 crosses 16777216, beyond which a 32-bit
    // float cannot hold every whole number.
    for (int first : { 1, 7, 13, 101, 999, 16777200 })
        for (int last = first - 2; last <= first + 60; ++last)
            for (int count = -1; count <= 20; ++count)
                cases.add (juce::Array<juce::var> { first, last, count });
    // Where a float step no longer moves the position, and a count past any page's systems.
    cases.add (juce::Array<juce::var> { 1, 3, 1000000 });
    // Floats are 2 apart from here on, so the step of 85 / 50 = 1.7 bars moves the position by 2.
    cases.add (juce::Array<juce::var> { 16777216, 16777300, 50 });
    // The last bar is the largest int, so adding 1 to it in int arithmetic would overflow.
    cases.add (juce::Array<juce::var> { 1, 2147483647, 3 });

    const auto temp = ov::test::makeUniqueTempFolder ("plm-division");
    const auto input = temp.getChildFile ("cases.json");
    ASSERT_TRUE (input.replaceWithText (juce::JSON::toString (cases, true)));
    const auto expected = juce::JSON::parse (runNode ({ input.getFullPathName() }));
    // Removed ahead of the size check, which returns from the test when it fails and would leave
    // the folder behind.
    temp.deleteRecursively();
    ASSERT_EQ (expected.size(), cases.size());

    // Stopping at ten mismatches keeps one systematic difference from flooding the output with
    // thousands of cases.
    int mismatches = 0;
    for (int i = 0; i < cases.size() && mismatches < 10; ++i)
    {
        const auto& c = cases.getReference (i);
        juce::StringArray want;
        for (const auto& s : layoutItems (expected[i]))
            want.add (s[0].toString() + "-" + s[1].toString());
        const auto got = systemsText (plm::buildSystemList ((int) c[0], (int) c[1], (int) c[2]));
        if (got != want.joinIntoString (","))
        {
            ++mismatches;
            ADD_FAILURE() << juce::JSON::toString (c, true) << ": " << got << " != " << want.joinIntoString (",");
        }
    }
    // A single page is held at 10000 systems, however many it asks for.
    EXPECT_EQ (layoutItems (plm::buildSystemList (1, 3, 1000000)).size(), 10000);
}

TEST (LayoutScript, AScriptAskingForMoreSystemsThanAnyScoreHoldsStopsWithAnError)
{
    // One bar per page in 9999 systems: ten pages fit the script's limit, the eleventh does not.
    juce::String script;
    // Ten pages ask for 99990 systems, just under the limit of 100000; the eleventh would bring
    // the total to 109989.
    for (int bar = 1; bar <= 20; ++bar)
        script << bar << "a9999\n";
    const auto result = plm::parseLayoutScript (script);
    EXPECT_EQ (result["error"].toString(), "Too many systems by page 11: a layout script may ask for at most 100000 systems in all.");
    const auto pages = layoutItems (result["pageList"]);
    ASSERT_EQ (pages.size(), 10);
    EXPECT_EQ (pages.getLast()["lastBar"], juce::var (10));
    int systems = 0;
    for (const auto& page : pages)
        systems += layoutItems (page["systemList"]).size();
    // A range is checked instead of 99990 because rounding can change a page's number of systems,
    // as 10a3 shows with its fourth range.
    EXPECT_GT (systems, 90000);
    EXPECT_LE (systems, 100000);
}

TEST (LayoutScript, APageListWritesTheScriptThatParsesBack)
{
    juce::ValueTree pageList (plm::PlmState::PageList);
    // Each page starts right after the one before. The script stores only last bars, so the parser
    // can recover the first bars only from adjoining pages.
    for (auto [first, count, systems] : { std::tuple { 1, 12, 4 }, { 13, 10, 3 }, { 23, 8, 3 } })
        pageList.appendChild (juce::ValueTree (plm::PlmState::Page, { { plm::PlmState::firstBar, first },
                                                                      { plm::PlmState::barCount, count },
                                                                      { plm::PlmState::systemCount, systems } }),
                              nullptr);
    const auto script = plm::buildLayoutScript (pageList);
    EXPECT_EQ (script, "12a4 - 22a3 - 30a3");
    // The extra 31-30 comes from float rounding on the last page, whose systemCount still reads 3.
    // Ten bars from bar 13 give no such extra, though ten bars from bar 1 do.
    EXPECT_EQ (pagesText (plm::parseLayoutScript (script)),
               "0:1-12a4[1-3,4-6,7-9,10-12] 1:13-22a3[13-15,16-19,20-22] 2:23-30a3[23-25,26-27,28-30,31-30]");
    EXPECT_EQ (plm::buildLayoutScript (juce::ValueTree (plm::PlmState::PageList)), "");
}

TEST (LayoutScript, WhatTheHostLeavesOutPastTheScoresEndIsTold)
{
    struct Case { const char* script; int barCount; const char* told; };
    // A system counts as kept when it starts within the score. In 12a4 - 20a2, page 2 has systems
    // 13-16 and 17-20, and both start by bar 18, so no page is named. In 10a4 - 40a6 the systems
    // are five bars long and only those starting at 11 and 16 remain. Pages starting after bar 18
    // are listed as left out.
    const Case cases[] = {
        { "12a4 - 18a2", 18, "" },
        { "12a4 - 30a2", 18, "The score ends at bar 18, so bars 19 to 30 were left out: page 2 has 1 system instead of 2." },
        { "12a4 - 20a2", 18, "The score ends at bar 18, so bars 19 to 20 were left out." },
        { "10a4 - 40a6", 18, "The score ends at bar 18, so bars 19 to 40 were left out: page 2 has 2 systems instead of 6." },
        { "12a4 - 30a2 - 40a1 - 50a1", 18,
          "The score ends at bar 18, so bars 19 to 50 were left out: page 2 has 1 system instead of 2, pages 3 to 4 are left out." },
        { "18a2 - 24a1", 18, "The score ends at bar 18, so bars 19 to 24 were left out: page 2 is left out." },
        { "", 18, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.script);
        EXPECT_EQ (plm::describeCut (plm::parseLayoutScript (c.script), c.barCount), c.told);
    }
}
