/*
 * Checks how a raw score context becomes text. The fixtures build a context, labelContext adds
 * staff and barline labels to it in place, and later steps turn it into a prompt context, a log
 * summary or a sentence on what changed between two contexts. Barline groups must be set before
 * labelContext runs, since that call cleans and labels them.
 */
#include "JsonShape.h"
#include "NvkFixtures.h"

#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ScoreContext.h"

#include <gtest/gtest.h>

using namespace nvk;
using nvk::test::json;
using nvk::test::staff;

namespace
{
juce::StringArray labelsOf (const juce::var& ctx)
{
    juce::StringArray labels;
    for (auto& entry : ov::test::elementsOf (ctx["staffList"]))
        labels.add (entry["label"].toString());
    return labels;
}

juce::var labelled (juce::Array<juce::var> staves, int barCount = 10)
{
    auto ctx = test::context (std::move (staves), barCount);
    labelContext (ctx);
    return ctx;
}

// The second argument groups staves into instruments: staves 8 to 10 share the number 8 and form
// one organ. Staff 4 is an ossia of instrument 3, while staff 5 is an ossia with its own number
// and no bar range.
juce::var orchestra()
{
    return labelled ({ staff (1, 1, "Flute"), staff (2, 2, "Flute"), staff (3, 3, "Violin"),
                       staff (4, 3, "Violin", true, 5, 8), staff (5, 5, "Violin", true),
                       staff (6, 6, "Piano"), staff (7, 6, "Piano"),
                       staff (8, 8, "Organ"), staff (9, 8, "Organ"), staff (10, 8, "Organ"),
                       staff (11, 11, "Marimba"), staff (12, 11, "Marimba"), staff (13, 11, "Marimba"), staff (14, 11, "Marimba") });
}
} // namespace

TEST (ScoreContext, LabelsStavesByInstrumentRole)
{
    auto ctx = orchestra();
    // Separate flutes get a counter, while staves of one instrument are told apart by position:
    // the organ's three end in pedals, the marimba's four use staff numbers in the middle. The
    // ossia on staff 5 makes no second violin and names no bars.
    EXPECT_EQ (labelsOf (ctx).joinIntoString ("|"),
               "Flute|Flute (2)|Violin|Ossia below Violin, bars 5-8|Ossia above Violin|Piano (upper)|Piano (lower)|"
               "Organ (upper)|Organ (middle)|Organ (pedals)|Marimba (upper)|Marimba (staff 2)|Marimba (staff 3)|Marimba (lower)");
    auto lower = ctx["staffList"][6];
    EXPECT_EQ ((int) lower["staffInInstrument"], 2);
    EXPECT_EQ ((int) lower["stavesInInstrument"], 2);
    EXPECT_FALSE (lower.hasProperty ("ossiaFromBar"));
    EXPECT_TRUE (ctx["staffList"][3].hasProperty ("ossiaFromBar"));
    EXPECT_FALSE (ctx["staffList"][3].hasProperty ("staffInInstrument"));
}

TEST (ScoreContext, OssiaAboveAnInstrument)
{
    // The host lists an ossia above the instrument's first normal staff before it.
    auto ctx = labelled ({ staff (1, 1, "Cello"), staff (2, 3, "Violin", true, 5, 8), staff (3, 3, "Violin") });
    EXPECT_EQ (labelsOf (ctx)[1], "Ossia above Violin, bars 5-8");

    // An instrument whose first listed staff is its ossia still counts among same-named instruments.
    auto twoViolins = labelled ({ staff (1, 1, "Violin", true, 2, 2), staff (2, 1, "Violin"), staff (3, 3, "Violin") });
    EXPECT_EQ (labelsOf (twoViolins).joinIntoString ("|"), "Ossia above Violin, bar 2|Violin|Violin (2)");
}

TEST (ScoreContext, BarlineGroupsAreCleanedSortedAndLabelled)
{
    auto ctx = test::context ({ staff (1, 1, "Flute"), staff (2, 2, "Oboe"), staff (3, 3, "Piano"), staff (4, 3, "Piano") });
    ctx.getDynamicObject()->setProperty ("barlineGroups",
        json ("[{'fromStaffNum': 4, 'toStaffNum': 3}, {'fromStaffNum': 0, 'toStaffNum': 2}, {'fromStaffNum': 1, 'toStaffNum': 2}]"));
    // 4 to 3 is turned round to 3 to 4, 0 to 2 is dropped because no staff has number 0, and the
    // rest is sorted by first staff. A group within one instrument takes that name alone.
    labelContext (ctx);
    EXPECT_EQ (toJsonLine (ctx["barlineGroups"]),
               R"([{"fromStaffNum":1,"toStaffNum":2,"label":"Flute to Oboe"},{"fromStaffNum":3,"toStaffNum":4,"label":"Piano"}])");
}

TEST (ScoreContext, PromptContextCarriesPrintedRuns)
{
    auto runs = test::context ({ staff (1, 1, "Flute") }, 5, { "1", "2", "3", "1", "2" });
    labelContext (runs);
    auto prompt = buildPromptContext (runs);
    EXPECT_FALSE (prompt.hasProperty ("printedBars"));
    EXPECT_FALSE (prompt.hasProperty ("barLengths"));
    EXPECT_TRUE ((bool) prompt["hasCustomBarNumbers"]);
    // A run covers printed numbers that rise by one: 1, 2, 3 need just the entry at bar 1, and the
    // restart at bar 4 opens another.
    EXPECT_EQ (toJsonLine (prompt["printedBarRuns"]), R"([{"bar":1,"printed":"1"},{"bar":4,"printed":"1"}])");

    auto plain = buildPromptContext (labelled ({ staff (1, 1, "Flute") }, 32));
    EXPECT_FALSE ((bool) plain["hasCustomBarNumbers"]);
    EXPECT_FALSE (plain.hasProperty ("printedBarRuns"));

    // 0 follows -1 and stays in its run. 12a is not a plain number, so it starts a run and 13
    // cannot continue it.
    auto odd = test::context ({}, 5, { "-1", "0", "12a", "13", "-x" });
    EXPECT_EQ (toJsonLine (buildPromptContext (odd)["printedBarRuns"]),
               R"([{"bar":1,"printed":"-1"},{"bar":3,"printed":"12a"},{"bar":4,"printed":"13"},{"bar":5,"printed":"-x"}])");
}

TEST (ScoreContext, LogSummary)
{
    auto ctx = orchestra();
    ctx.getDynamicObject()->setProperty ("barlineGroups", json ("[{'fromStaffNum': 6, 'toStaffNum': 7}, {'fromStaffNum': 1, 'toStaffNum': 1}]"));
    // The fixture was labelled before these groups were set, so labelling has to run again for the
    // summary to name them.
    labelContext (ctx);
    auto summary = summarizeContextForLog (ctx);
    EXPECT_EQ (toJsonLine (summary["instruments"]), R"(["Flute","Violin","Piano","Organ","Marimba"])");
    EXPECT_EQ (toJsonLine (summary["barlineGroups"]), R"(["Piano"])");
    EXPECT_EQ (summary["staves"].size(), 14);
    EXPECT_TRUE ((bool) summary["hasPrintedBars"]);
    EXPECT_EQ (toJsonLine (summarizeContextForLog (json ("{'success': false, 'error': 'No score is open in Sibelius.'}"))),
               R"({"barCount":null,"hasPrintedBars":false,"instruments":[],"staves":[],"barlineGroups":[],"selection":null})");
}

TEST (ScoreContext, StaffChangeTexts)
{
    auto before = labelled ({ staff (1, 1, "Flute"), staff (2, 2, "Violin"), staff (3, 2, "Violin", true, 2, 3) });
    auto added = labelled ({ staff (1, 1, "Flute"), staff (2, 2, "Clarinet in Bb"), staff (3, 3, "Violin"),
                             staff (4, 3, "Violin", true, 2, 4) });
    auto renamed = labelled ({ staff (1, 1, "Piccolo"), staff (2, 2, "Violin"), staff (3, 2, "Violin", true, 2, 3) });

    // The clarinet pushes the violin from staff 2 to 3, and the violin's ossia also moves and
    // grows by a bar, yet neither counts as a change.
    EXPECT_EQ (describeStaffChanges (before, added), "Added Clarinet in Bb.");
    EXPECT_EQ (describeStaffChanges (before, renamed), "Added Piccolo.\nRemoved Flute.");
    EXPECT_EQ (describeStaffChanges (before, before), "");
    EXPECT_EQ (describeStaffChanges (before, json ("{'success': false}")), "");
}

TEST (ScoreContext, BarlineChangeTexts)
{
    // Builds a fresh context per call, because copies of a juce::var share their object and new
    // groups on one would show in the other.
    auto six = [] (const char* groups)
    {
        auto ctx = test::context ({ staff (1, 1, "Flute"), staff (2, 2, "Oboe"), staff (3, 3, "Horn"), staff (4, 4, "Tuba"),
                                    staff (5, 5, "Violin"), staff (6, 6, "Cello") });
        ctx.getDynamicObject()->setProperty ("barlineGroups", json (groups));
        labelContext (ctx);
        return ctx;
    };
    auto none = six ("[]");
    auto joined = six ("[{'fromStaffNum': 1, 'toStaffNum': 4}]");
    auto all = six ("[{'fromStaffNum': 1, 'toStaffNum': 3}, {'fromStaffNum': 4, 'toStaffNum': 6}]");
    // The text gives the new state, not the difference. Staves 5 and 6 lie outside the group,
    // hence the closing sentence; in the next case the two groups cover staves 1 to 6 and it is
    // left out.
    EXPECT_EQ (describeBarlineChanges (none, joined), "Barlines now joined: Flute to Tuba. Every other staff has its own barline.");
    EXPECT_EQ (describeBarlineChanges (joined, all), "Barlines now joined: Flute to Horn; Tuba to Cello.");
    EXPECT_EQ (describeBarlineChanges (joined, none), "Barlines now: every staff has its own barline.");
    // 4 to 1 is the same group as 1 to 4, and a group of one staff joins nothing, so no change is
    // reported.
    EXPECT_EQ (describeBarlineChanges (joined, six ("[{'fromStaffNum': 4, 'toStaffNum': 1}, {'fromStaffNum': 5, 'toStaffNum': 5}]")), "");
    EXPECT_EQ (describeBarlineChanges (json ("{}"), joined), "");
}
