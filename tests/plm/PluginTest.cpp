// The host plug-in as the kit installs it, run by the strict stand-in: the pages it reports and
// the breaks it writes for a parsed script.
#include "PlmScoreHost.h"

#include "products/plm/LayoutScript.h"

namespace
{
// Runs the plug-in's methods directly, without the product's panel. Each test starts on the
// thirty-bar score that the base class opens in its constructor, with no breaks in it.
class PlmPlugin : public ov::test::PlmScoreHost
{
protected:
    hostsim::RunResult call (const juce::String& method, const juce::var& arg)
    {
        // The argument list holds exactly one element whatever arg is, so "init" too is called
        // with one argument, a void value.
        return host.callMethod ("OV_Pelmar", method, juce::Array<juce::var> { arg });
    }

    // The script goes through the kit's own parser, so these tests cover the parser and the
    // plug-in together.
    hostsim::RunResult apply (const juce::String& script) { return call ("applyLayoutScript", plm::parseLayoutScript (script)); }
};
} // namespace

TEST_F (PlmPlugin, InitReportsEachPageWithItsBarsAndSystems)
{
    const auto run = call ("init", {});
    ASSERT_TRUE (run.ok()) << run.message;
    // A page's bars run up to the next page's first bar, or to the score's end: 23 - 13 = 10 for
    // the second page, bars 23 to 30 = 8 for the last.
    EXPECT_EQ (juce::JSON::toString (run.value, true),
               R"({"pageCount": 3, "pageList": [{"index": 0, "firstBar": 1, "barCount": 12, "systemCount": 4}, )"
               R"({"index": 1, "firstBar": 13, "barCount": 10, "systemCount": 3}, {"index": 2, "firstBar": 23, "barCount": 8, "systemCount": 3}]})");
}

TEST_F (PlmPlugin, ApplyingAScriptWritesSystemAndPageBreaks)
{
    // In the expected text 2 marks the last bar of a system, 4 the last bar of a page and 1 the
    // bars between. "10a3" does not divide evenly: its systems end at bars 3, 7 and 10, so they
    // hold 3, 4 and 3 bars.
    const struct { const char *script, *breaks; } cases[] = {
        { "12a4", "1:1 2:1 3:2 4:1 5:1 6:2 7:1 8:1 9:2 10:1 11:1 12:4" },
        // One-bar systems are systems: every bar of the page ends one.
        { "4a4 - 8a2", "1:2 2:2 3:2 4:4 5:1 6:2 7:1 8:4" },
        // A system whose first bar is past its last is none; the others keep their breaks.
        { "3a5", "1:2 2:2 3:4" },
        { "10a3", "1:1 2:1 3:2 4:1 5:1 6:1 7:2 8:1 9:1 10:4" },
        { "12a4 - 10a2 - 15a1", "1:1 2:1 3:2 4:1 5:1 6:2 7:1 8:1 9:2 10:4 11:1 12:1 13:1 14:1 15:4" },
        // Bars past the score's end, and below its start, are left out.
        { "4a2 - 40a2", "1:1 2:2 3:1 4:4 5:1 6:1 7:1 8:1 9:1 10:1 11:1 12:1 13:1 14:1 15:1 16:1 17:1 18:1 19:1 20:1 21:1 22:2 "
                        "23:1 24:1 25:1 26:1 27:1 28:1 29:1 30:1" },
        { "0a2", "" },
        { "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.script);
        // A fresh score for each case, so that the breaks found come from its own script. The last
        // two cases expect none and would fail on leftovers.
        openThirtyBars();
        const auto run = apply (c.script);
        ASSERT_TRUE (run.ok()) << run.message;
        EXPECT_EQ (breaks(), c.breaks);
        EXPECT_TRUE ((bool) host.dumpScore()["redraw"]);
        EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
    }
}

TEST_F (PlmPlugin, BarsOutsideTheScoreAndMalformedPagesAreSkipped)
{
    // Hand-written, because the test needs entries of the wrong type, a system wholly before bar 1
    // and a page without a system list.
    const auto run = call ("applyLayoutScript", juce::JSON::parse (R"({"pageList": [
        {"lastBar": 0, "systemList": [{"firstBar": -3, "lastBar": 0}, {"firstBar": 29, "lastBar": 45}, 7]},
        7, {"lastBar": 3}]})"));
    ASSERT_TRUE (run.ok()) << run.message;
    // Of the system 29 to 45 only bars 29 and 30 exist. Both get 1, as the bar that ends the
    // system is not in the score.
    EXPECT_EQ (breaks(), "29:1 30:1");
    EXPECT_TRUE ((bool) host.dumpScore()["redraw"]);
}

TEST_F (PlmPlugin, AfterApplyingInitReportsTheNewLayout)
{
    ASSERT_TRUE (apply ("4a4 - 8a2").ok());
    const auto run = call ("init", {});
    ASSERT_TRUE (run.ok()) << run.message;
    // The first page had four systems before as well; the bar count, 4 instead of 12, shows that
    // the new layout was read.
    EXPECT_EQ (juce::JSON::toString (run.value["pageList"][0], true), R"({"index": 0, "firstBar": 1, "barCount": 4, "systemCount": 4})");
}

TEST_F (PlmPlugin, ACallWithoutPagesStopsWithTheCompanionsMessageAndChangesNothing)
{
    const auto run = call ("applyLayoutScript", juce::JSON::parse (R"({"error": "x"})"));
    EXPECT_FALSE (run.ok());
    EXPECT_EQ (hostMessages(), juce::StringArray ("An error occured. Argument 'pageList' could not be found."));
    EXPECT_EQ (breaks(), "");
    // Redraw has to be on after a failed run too.
    EXPECT_TRUE ((bool) host.dumpScore()["redraw"]);
}

TEST_F (PlmPlugin, ALayoutGoesIntoTheScoreItsPagesCameFromWhicheverIsInFront)
{
    // This call ties the panel to the thirty-bar score before another one comes to the front.
    ASSERT_TRUE (call ("init", {}).ok());
    const auto other = openAnotherScore();
    const auto otherBefore = savedFormOf (other);
    ASSERT_TRUE (apply ("12a4").ok());
    EXPECT_EQ (juce::JSON::toString (savedFormOf (other)), juce::JSON::toString (otherBefore)) << "the score in front is untouched";
    EXPECT_EQ (frontScorePath(), other);
    bringToFront ("/scores/Thirty.sib");
    EXPECT_EQ (breaks(), "1:1 2:1 3:2 4:1 5:1 6:2 7:1 8:1 9:2 10:1 11:1 12:4");

    // With its score closed, nothing is laid out and the user is told.
    ASSERT_TRUE (host.closeScoreWindows (host.activeScoreObject(), false));
    ASSERT_EQ (frontScorePath(), other);
    // The run itself succeeds here, unlike one without pages: the user learns of the closed score
    // from the message alone.
    ASSERT_TRUE (apply ("4a4").ok());
    EXPECT_EQ (juce::JSON::toString (savedFormOf (other)), juce::JSON::toString (otherBefore));
    EXPECT_EQ (hostMessages(), juce::StringArray ("The score this panel works on is no longer open in Sibelius: open it and start the tool from it again."));
}
