// playback, showPart, goTo and closeParts: the kit's checks, normalised fields and descriptions, and
// what the host routines do to the stand-in's transport, view and parts, run through the kit over
// the socket or sent to the host as they stand.
#include "JsonShape.h"
#include "NvkCommandFixture.h"

#include "products/nvk/commands/CommandTable.h"
#include "products/nvk/commands/ToolSchemas.h"

namespace
{
using namespace nvk::test;

/** Ten bars of the four winds printed 1-4 and again 1-6 from bar 5, four bars a page, with parts
    for the flute and the clarinet and a score subset holding the oboe. */
juce::var viewScore()
{
    // Score and pointer refer to the same reference-counted object, so properties set through `o`
    // appear in the returned score.
    auto score = plainScore (10, fourWinds);
    auto* o = score.getDynamicObject();
    // Numbering restarts at internal bar 5, so printed 1-4 are ambiguous while printed 5 and 6
    // each name one bar, internal 9 and 10. Cases that need a bar by its printed number use 5 or
    // 6.
    o->setProperty ("barFormats", json ("[{'bar': 5, 'numberFrom': 1}]"));
    // Two systems of two bars make pages of bars 1-4, 5-8 and 9-10, so page 3 is the last and
    // starts at internal bar 9, printed 5.
    o->setProperty ("layout", json ("{'barsPerSystem': 2, 'systemsPerPage': 2}"));
    // Staff 2 is listed only under the subset, which lets a test tell a real part from a score
    // that merely contains the staff.
    o->setProperty ("parts", json ("[{'name': 'Flute', 'staves': [1]}, {'name': 'Clarinet', 'staves': [3]}, "
                                   "{'name': 'Winds', 'staves': [1, 2], 'scoreSubset': true}]"));
    return score;
}

// Results and host commands are flattened to one string, so a single comparison checks their
// content, order and number together.
class NvkViewCommands : public NvkCommands
{
protected:
    /** What the host showed and the commands it ran since the given count, in order. */
    juce::String viewLogSince (int count) const
    {
        // `count` is the log size taken before the commands under test and must not exceed the
        // present size. When nothing was logged since, the result is an empty string, which tests
        // use to show that no command ran.
        const auto log = host.commandLog();
        return juce::StringArray (log.begin() + count, log.size() - count).joinIntoString (" ");
    }

    /** Every result of a batch as "ok: summary" or "failed: error". */
    juce::String outcomes (const juce::var& results) const
    {
        juce::StringArray texts;
        for (auto& r : ov::test::elementsOf (results))
            texts.add ((bool) r["success"] ? "ok: " + r["summary"].toString() : "failed: " + r["error"].toString());
        return texts.joinIntoString (" | ");
    }

    // Bar and position as "bar:position", read from a fresh dump. The bar is internal, so playing
    // from printed bar 3 of the second run gives "7:0".
    juce::String playbackLine() const
    {
        const auto line = dump()["playback"];
        return line["bar"].toString() + ":" + line["position"].toString();
    }
};
} // namespace

// Each row pairs a command with the description or the error the kit gives for it. Descriptions
// speak in printed bars even when the command used internal ones: internal bar 5 becomes "bar 1".
// Fields the action does not use are not checked, so stop accepts fromBar 99, and a page outranks
// the bar beside it, so bar 99 with page 3 passes. Page 9 and the partless oboe also pass here,
// because only the host finds that they do not exist.
TEST_F (NvkViewCommands, ViewCommandsAreCheckedAndDescribed)
{
    // Bar numbers and staff names in the rows below are resolved against this score.
    open (viewScore());
    checkTable ({
        { "[{'type': 'playback', 'action': 'play', 'fromBar': null}]", "Play" },
        { "[{'type': 'playback', 'action': 'play'}]", "Play" },
        { "[{'type': 'playback', 'action': 'play', 'fromBar': 5}]", "Play from bar 5" },
        { "[{'type': 'playback', 'barNumbering': 'internal', 'action': 'play', 'fromBar': 5}]", "Play from bar 1" },
        { "[{'type': 'playback', 'action': 'play', 'fromBar': 2}]",
          "Command 1 (playback): printed bar 2 appears 2 times (internal bars 2, 6); ask the user which one, or use barNumbering \"internal\"" },
        { "[{'type': 'playback', 'barNumbering': 'internal', 'action': 'play', 'fromBar': 11}]",
          "Command 1 (playback): internal bar 11 is out of range (the score has 10 bars)" },
        { "[{'type': 'playback', 'action': 'stop', 'fromBar': 99}]", "Stop playback" },
        { "[{'type': 'playback', 'action': 'goToStart', 'fromBar': null}]", "Move the playback line to the start" },
        { "[{'type': 'playback', 'action': 'goToEnd', 'fromBar': null}]", "Move the playback line to the end" },
        { "[{'type': 'playback', 'action': 'pause', 'fromBar': null}]", "Command 1 (playback): unknown playback action \"pause\"" },
        { "[{'type': 'playback', 'action': 'Play', 'fromBar': null}]", "Command 1 (playback): unknown playback action \"Play\"" },
        { "[{'type': 'goTo', 'bar': 6, 'page': null}]", "Go to bar 6" },
        { "[{'type': 'goTo', 'barNumbering': 'internal', 'bar': 7, 'page': 2.5}]", "Go to bar 3" },
        { "[{'type': 'goTo', 'bar': 99, 'page': 3}]", "Go to page 3" },
        { "[{'type': 'goTo', 'bar': null, 'page': 9}]", "Go to page 9" },
        { "[{'type': 'goTo', 'bar': 5, 'page': 0}]", "Command 1 (goTo): page must be 1 or higher" },
        { "[{'type': 'goTo', 'bar': 5, 'page': -1}]", "Command 1 (goTo): page must be 1 or higher" },
        { "[{'type': 'goTo', 'bar': null, 'page': null}]", "Command 1 (goTo): missing bar" },
        { "[{'type': 'goTo', 'barNumbering': 'internal', 'bar': 40, 'page': null}]",
          "Command 1 (goTo): internal bar 40 is out of range (the score has 10 bars)" },
        { "[{'type': 'showPart', 'staffNum': null}]", "Show the full score" },
        { "[{'type': 'showPart'}]", "Show the full score" },
        { "[{'type': 'showPart', 'staffNum': 3}]", "Show the Clarinet part" },
        { "[{'type': 'showPart', 'staffNum': 2}]", "Show the Oboe part" },
        { "[{'type': 'showPart', 'staffNum': 0}]", "Command 1 (showPart): staff 0 does not exist" },
        { "[{'type': 'showPart', 'staffNum': 5}]", "Command 1 (showPart): staff 5 does not exist" },
        { "[{'type': 'showPart', 'staffNum': 1.5}]", "Command 1 (showPart): staff 1.5 does not exist" },
        { "[{'type': 'closeParts'}, {'type': 'showPart', 'staffNum': null}]", "Close the part tabs; Show the full score" },
    });
}

// The normalised form is what reaches the host: bars are internal, 0 stands for a field that is
// null or unused, and showPart carries the staff's name. Printed bar 6 becomes 10 and printed bar
// 5 becomes 9, but with page 2 given the bar is written as 0.
TEST_F (NvkViewCommands, ViewCommandsWriteOnlyTheFieldsTheirActionUses)
{
    open (viewScore());
    const struct
    {
        const char* command;
        const char* expected;
    } cases[] = {
        { "{'type': 'playback', 'action': 'stop', 'fromBar': 12}", R"({"type": "playback", "action": "stop", "fromBar": 0})" },
        { "{'type': 'playback', 'action': 'play', 'fromBar': null}", R"({"type": "playback", "action": "play", "fromBar": 0})" },
        { "{'type': 'playback', 'action': 'play', 'fromBar': 6}", R"({"type": "playback", "action": "play", "fromBar": 10})" },
        { "{'type': 'goTo', 'bar': 5, 'page': 2}", R"({"type": "goTo", "bar": 0, "page": 2})" },
        { "{'type': 'goTo', 'bar': 5, 'page': null}", R"({"type": "goTo", "bar": 9, "page": 0})" },
        { "{'type': 'showPart', 'staffNum': null}", R"({"type": "showPart", "staffNum": 0, "name": ""})" },
        { "{'type': 'showPart', 'staffNum': 1}", R"({"type": "showPart", "staffNum": 1, "name": "Flute"})" },
        { "{'type': 'closeParts', 'staffNum': 1}", R"({"type": "closeParts"})" },
    };
    // Comparing the one-line JSON text also catches surplus fields and a changed field order, such
    // as a staffNum left on closeParts.
    for (auto& c : cases)
        EXPECT_EQ (juce::JSON::toString (normalised (c.command), true), juce::String (c.expected)) << c.command;
}

// In the flags, "b" marks a command that uses bars and "c" one that changes the score. No "c" may
// appear, and barNumbering must be required exactly where "b" stands.
TEST_F (NvkViewCommands, ViewCommandsChangeNothingAndTheirSchemasFollowTheirParameters)
{
    juce::StringArray flags;
    for (auto* name : { "playback", "showPart", "goTo", "closeParts" })
    {
        const auto* spec = nvk::findCommandSpec (name);
        // Stops the test before a missing spec is dereferenced; the later lookups of playback and
        // goTo rely on this having passed.
        ASSERT_NE (spec, nullptr) << name;
        const auto schema = nvk::commandSchema (*spec);
        flags.add (juce::String (name) + ":" + (spec->usesBars ? "b" : "") + (spec->changesScore ? "c" : "") + " "
                   + juce::JSON::toString (schema["required"], true));
    }
    EXPECT_EQ (flags.joinIntoString (" | "), R"(playback:b ["type", "barNumbering", "action", "fromBar"] | )"
                                             R"(showPart: ["type", "staffNum"] | goTo:b ["type", "barNumbering", "bar", "page"] | )"
                                             R"(closeParts: ["type"])");
    const auto action = nvk::commandSchema (*nvk::findCommandSpec ("playback"))["properties"]["action"];
    EXPECT_EQ (juce::JSON::toString (action["enum"], true), R"(["play", "stop", "goToStart", "goToEnd"])");
    // The page is a required field yet may be null, so a command that goes to a bar still has to
    // state it.
    EXPECT_EQ (juce::JSON::toString (nvk::commandSchema (*nvk::findCommandSpec ("goTo"))["properties"]["page"]["type"], true),
               R"(["integer", "null"])");
}

TEST_F (NvkViewCommands, PlaybackPlaysStopsAndMovesTheLine)
{
    open (viewScore());
    // The request names internal bar 7 and the summary answers with its printed number, 3, while
    // the line below is read back as internal 7.
    EXPECT_EQ (runOne ("{'type': 'playback', 'barNumbering': 'internal', 'action': 'play', 'fromBar': 7}"), "Playing from bar 3.");
    EXPECT_TRUE (host.isPlaying());
    EXPECT_EQ (playbackLine(), "7:0");
    EXPECT_EQ (runOne ("{'type': 'playback', 'action': 'stop', 'fromBar': null}"), "Stopped playback.");
    EXPECT_FALSE (host.isPlaying());
    EXPECT_EQ (runOne ("{'type': 'playback', 'action': 'goToEnd', 'fromBar': null}"), "Moved the playback line to the end.");
    // The end lies inside the last bar, at position 1024 of bar 10, not at the start of a bar 11.
    EXPECT_EQ (playbackLine(), "10:1024");
    EXPECT_EQ (runOne ("{'type': 'playback', 'action': 'goToStart', 'fromBar': null}"), "Moved the playback line to the start.");
    EXPECT_EQ (playbackLine(), "1:0");

    // Playing without a bar starts where the line stands; going to an end stops playback first.
    host.setPlaybackLine (4, 512);
    EXPECT_EQ (runOne ("{'type': 'playback', 'action': 'play', 'fromBar': null}"), "Playing.");
    EXPECT_TRUE (host.isPlaying());
    EXPECT_EQ (playbackLine(), "4:512");
    EXPECT_EQ (runOne ("{'type': 'playback', 'action': 'goToStart', 'fromBar': null}"), "Moved the playback line to the start.");
    EXPECT_FALSE (host.isPlaying());
    // One play from bar 7 and one from where the line stood; stopping and moving the line add
    // none.
    EXPECT_EQ (host.plays().size(), 2u);

    // A bar the score lost after the batch was checked plays nothing.
    const auto lost = hostResult ("{'type': 'playback', 'action': 'play', 'fromBar': 11}");
    // `hostResult` passes the command on without the kit's check, which would have refused bar 11
    // before the host saw it.
    EXPECT_EQ (lost["error"].toString(), "Bar 11 is out of range (score has 10 bars).");
    EXPECT_FALSE (host.isPlaying());
    // The refused play also leaves the line where the last goToStart put it.
    EXPECT_EQ (playbackLine(), "1:0");
}

// Summaries give printed bars and selections internal ones: page 2 starts at internal bar 5,
// reported as bar 1. Page 4 goes through the kit and is refused by the host, which knows there are
// only three pages.
TEST_F (NvkViewCommands, GoToSelectsTheBarOrThePagesFirstBarAndBringsItIntoView)
{
    open (viewScore());
    const struct
    {
        const char* command;
        const char* outcome;
        int selectedBar; // 0: nothing selected, nothing run
        bool direct;     // sent to the host as it stands, as a batch checked before bars were lost
    } cases[] = {
        { "{'type': 'goTo', 'bar': 6, 'page': null}", "ok: Went to bar 6.", 10, false },
        { "{'type': 'goTo', 'bar': 99, 'page': 2}", "ok: Went to page 2 (bar 1).", 5, false },
        { "{'type': 'goTo', 'bar': null, 'page': 3}", "ok: Went to page 3 (bar 5).", 9, false },
        { "{'type': 'goTo', 'bar': null, 'page': 4}", "failed: Page 4 does not exist (the score has 3 pages).", 0, false },
        { "{'type': 'goTo', 'bar': 11, 'page': 0}", "failed: Bar 11 is out of range (score has 10 bars).", 0, true },
    };
    for (auto& c : cases)
    {
        // Reopened for each case so that a selection left by an earlier one cannot satisfy or
        // spoil the checks on this one.
        open (viewScore());
        const auto before = host.commandLog().size();
        const auto batch = "[" + juce::String (c.command) + "]";
        // Direct cases must already be in normalised form, hence 'page': 0 instead of null.
        const auto results = c.direct ? ov::test::elementsOf (execute (json (batch))["results"]) : run (batch);
        EXPECT_EQ (outcomes (results), juce::String (c.outcome)) << c.command;
        if (c.selectedBar == 0)
        {
            EXPECT_EQ (viewLogSince (before), "") << c.command;
            EXPECT_FALSE (dump()["selection"].hasProperty ("firstBar")) << c.command;
            continue;
        }
        EXPECT_EQ (viewLogSince (before), "goto_selection_start") << c.command;
        // `before` was the log's size, so it is also the index of the first command this case ran.
        // The record holds the selection as it was when that command ran.
        const auto selection = ov::test::elementAt (host.commandRecords(), before)["selection"];
        // The whole system is selected, all four staves over the one bar, whichever way the bar
        // was named.
        EXPECT_EQ (juce::JSON::toString (selection, true),
                   "{\"staves\": [1, 2, 3, 4], \"system\": true, \"firstBar\": " + juce::String (c.selectedBar) + ", \"lastBar\": "
                       + juce::String (c.selectedBar) + ", \"startPos\": 0, \"endPos\": -1}")
            << c.command;
        EXPECT_EQ (juce::JSON::toString (dump()["selection"], true), juce::JSON::toString (selection, true)) << "the bar stays selected";
    }
}

TEST_F (NvkViewCommands, ShowPartShowsAPartOfTheStaffAndLeavesTheFullScoreToWorkOn)
{
    open (viewScore());
    auto before = host.commandLog().size();
    EXPECT_EQ (runOne ("{'type': 'showPart', 'staffNum': 3}"), "Showing the Clarinet part.");
    EXPECT_EQ (viewLogSince (before), "ShowDynamicPart(Clarinet)");
    EXPECT_EQ ((int) dump()["currentPart"], 0) << "later commands work on the full score";

    // The oboe is only in a score subset, which is no part of its own.
    before = host.commandLog().size();
    // The first command fails and the second still runs, so one failure does not end the batch;
    // the log then holds only the second command's work.
    const auto results = run ("[{'type': 'showPart', 'staffNum': 2}, {'type': 'showPart', 'staffNum': null}]");
    EXPECT_EQ (outcomes (results), "failed: There is no part for Oboe yet; ask me to create parts first. | ok: Showing the full score.");
    EXPECT_EQ (viewLogSince (before), "ShowDynamicPart(full score)");

    // Sent straight to the host, since the kit refuses a staff beyond the fourth. The host checks
    // the staff number itself and does not rely on the name that came with it.
    EXPECT_EQ (outcomes (execute (json ("[{'type': 'showPart', 'staffNum': 7, 'name': 'Horn'}]"))["results"]),
               "failed: Staff 7 does not exist.");
    // With no parts at all, even a staff that has a part in the other score gets the same answer
    // as the oboe.
    open (plainScore (4, fourWinds));
    EXPECT_EQ (outcomes (run ("[{'type': 'showPart', 'staffNum': 1}]")),
               "failed: There is no part for Flute yet; ask me to create parts first.");
}

TEST_F (NvkViewCommands, ClosingThePartsThenShowingNoStaffEndsWithTheFullScore)
{
    open (viewScore());
    const auto before = host.commandLog().size();
    const auto results = run ("[{'type': 'showPart', 'staffNum': 1}, {'type': 'closeParts'}, {'type': 'showPart', 'staffNum': null}]");
    EXPECT_EQ (outcomes (results), "ok: Showing the Flute part. | ok: Closed 3 part tab(s). | ok: Showing the full score.");
    // After the first command's Flute, closeParts shows each part just before its close_tab, the
    // Winds subset included, which makes the three it reports. It then returns to the full score
    // itself, so the last showPart logs that a second time.
    EXPECT_EQ (viewLogSince (before), "ShowDynamicPart(Flute) ShowDynamicPart(Flute) close_tab ShowDynamicPart(Clarinet) close_tab "
                                      "ShowDynamicPart(Winds) close_tab ShowDynamicPart(full score) ShowDynamicPart(full score)");
    EXPECT_EQ ((int) dump()["currentPart"], 0);
    EXPECT_EQ (dump()["parts"].size(), 3) << "closing the tabs keeps the parts";

    open (plainScore (4, fourWinds));
    // Having no parts to close counts as success with a count of 0, not as an error.
    EXPECT_EQ (runOne ("{'type': 'closeParts'}"), "Closed 0 part tab(s).");
}
