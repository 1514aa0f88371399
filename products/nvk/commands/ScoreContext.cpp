/*
 * Adds readable labels to the JSON score context and derives the texts and summaries built on it.
 * labelContext comes first: it writes into the context itself, and the log summary and the staff
 * comparison read the labels it leaves there. buildPromptContext then makes a reduced copy for the
 * model, while the two describe functions compare a context from before an edit with one from
 * after it and return empty text when they find no change to report. The code keeps no state of
 * its own; what passes from step to step lives in the context.
 */
#include "products/nvk/commands/ScoreContext.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/BarlineCommands.h"
#include "products/nvk/commands/ScoreTexts.h"

#include <algorithm>
#include <map>

namespace nvk
{
namespace
{
// Here i counts from 1 within the n normal staves of an instrument. Two staves give upper and
// lower, three give upper, middle and lower, and four give upper, staff 2, staff 3 and lower.
juce::String roleOf (int i, int n, const juce::String& name)
{
    if (n == 1)
        return {};
    // Must come before the test for the last staff, which would call the organ's third staff
    // "lower".
    if (n == 3 && i == 3 && name.containsIgnoreCase ("organ"))
        return "pedals";
    if (i == 1)
        return "upper";
    if (i == n)
        return "lower";
    if (n == 3)
        return "middle";
    return "staff " + juce::String (i);
}

// Here regular holds the normal staves of the same instrument. With normal staves 3 and 4, an
// ossia on staff 2 is "above" and one on staff 5 is "below"; without normal staves it counts as
// above.
void labelOssia (const juce::var& context, juce::DynamicObject& entry, int staffNum, const juce::Array<int>& regular)
{
    auto above = regular.isEmpty() || staffNum < regular.getFirst();
    auto label = "Ossia " + juce::String (above ? "above " : "below ") + instrumentLabel (context, staffNum);
    auto from = readInt (entry.getProperty ("ossiaFromBar")).value_or (0);
    auto to = readInt (entry.getProperty ("ossiaToBar")).value_or (0);
    // A missing start reads as 0, so an incomplete or reversed range leaves the label without
    // bars.
    if (from >= 1 && from <= to)
        label << ", " << barRangeText (context, from, to);
    entry.setProperty ("label", label);
}

// For a piano on staves 3 and 4, staff 4 gets i = 2 and n = 2, hence "Piano (lower)",
// staffInInstrument 2 and stavesInInstrument 2. The ossia bar fields are removed because they mean
// something only on an ossia.
void labelNormalStaff (const juce::var& context, juce::DynamicObject& entry, int staffNum, const juce::Array<int>& regular)
{
    auto name = instrumentLabel (context, staffNum);
    auto i = regular.indexOf (staffNum) + 1;
    auto n = regular.size();
    auto role = roleOf (i, n, name);
    entry.removeProperty ("ossiaFromBar");
    entry.removeProperty ("ossiaToBar");
    entry.setProperty ("label", role.isEmpty() ? name : name + " (" + role + ")");
    entry.setProperty ("staffInInstrument", i);
    entry.setProperty ("stavesInInstrument", n);
}

// Single-staff instruments sharing a name are numbered in staff order: Flute, Flute (2), ...
void numberRepeatedNames (const juce::var& context, const juce::Array<juce::var>& staffList)
{
    std::map<juce::String, int> seen;
    juce::Array<juce::var> instrumentsDone;
    for (auto& entry : staffList)
    {
        auto top = entry["instrumentTopStaffNum"];
        // An ossia and its normal staff share the top staff number. Without this test the same
        // instrument would be counted twice and get a "(2)".
        if (instrumentsDone.contains (top))
            continue;
        instrumentsDone.add (top);
        auto staffNum = readInt (entry["staffNum"]).value_or (0);
        auto staves = instrumentStaves (context, staffNum);
        auto regular = nonOssiaStaffNums (staves);
        // Instruments with several normal staves are neither counted nor numbered.
        if (regular.size() != 1)
            continue;
        auto count = ++seen[instrumentNameOf (staves.getFirst())];
        // The first of a name keeps its plain label. The var from findStaff shares the object in
        // the staff list, so setting the property changes the context itself.
        if (count > 1)
            if (auto* normal = findStaff (context, regular.getFirst()).getDynamicObject())
                normal->setProperty ("label", instrumentLabel (context, staffNum) + " (" + juce::String (count) + ")");
    }
}

void labelStaves (const juce::var& context)
{
    auto* staffList = context["staffList"].getArray();
    if (staffList == nullptr)
        return;
    for (auto& entryValue : *staffList)
    {
        auto* entry = entryValue.getDynamicObject();
        if (entry == nullptr)
            continue;
        auto staffNum = readInt (entryValue["staffNum"]).value_or (0);
        auto regular = nonOssiaStaffNums (instrumentStaves (context, staffNum));
        if (isOssiaStaff (entryValue))
            labelOssia (context, *entry, staffNum, regular);
        else
            labelNormalStaff (context, *entry, staffNum, regular);
    }
    // Has to run after the loop, because labelNormalStaff would overwrite a numbered label with
    // the plain name.
    numberRepeatedNames (context, *staffList);
}

// Rebuilds each group with a label. A context without the array stays without it, and
// describeBarlineChanges then reports nothing instead of taking it for a score with no groups.
void labelBarlineGroups (const juce::var& context)
{
    auto* object = context.getDynamicObject();
    if (object == nullptr || ! context["barlineGroups"].isArray())
        return;
    juce::Array<juce::var> groups;
    for (auto [from, to] : barlineGroupPairs (context))
    {
        auto* group = new juce::DynamicObject();
        group->setProperty ("fromStaffNum", from);
        group->setProperty ("toStaffNum", to);
        group->setProperty ("label", staffRangeText (context, from, to));
        groups.add (group);
    }
    object->setProperty ("barlineGroups", groups);
}

bool isPlainInteger (const juce::String& text, juce::int64& value)
{
    auto digits = text.startsWithChar ('-') ? text.substring (1) : text;
    // The limit of 15 digits keeps both the conversion and the later previous + 1 within 64 bits.
    // "-3" passes; an empty text, "-" and "2a" do not, and value is then left alone.
    if (digits.isEmpty() || ! digits.containsOnly ("0123456789") || digits.length() > 15)
        return false;
    value = text.getLargeIntValue();
    return true;
}

// A bar continues a run only if it and the bar before are plain integers and it is one higher.
// Bars printed 0, 1, 2, 2a, 3 give three runs: bar 1 "0", bar 4 "2a" and bar 5 "3".
juce::var printedBarRuns (const juce::Array<juce::var>& printed)
{
    juce::Array<juce::var> runs;
    for (int i = 0; i < printed.size(); ++i)
    {
        juce::int64 previous = 0, current = 0;
        auto continues = i > 0 && isPlainInteger (printed.getReference (i - 1).toString(), previous)
                         && isPlainInteger (printed.getReference (i).toString(), current) && current == previous + 1;
        if (continues)
            continue;
        auto* run = new juce::DynamicObject();
        run->setProperty ("bar", i + 1);
        run->setProperty ("printed", printed.getReference (i).toString());
        runs.add (run);
    }
    return runs;
}

// Both forms list the staves in the same order and number, so an index found in the stems also
// fits the full labels; describeStaffChanges depends on this.
juce::StringArray staffLabels (const juce::var& context, bool stemsOnly)
{
    juce::StringArray labels;
    if (auto* list = context["staffList"].getArray())
        for (auto& entry : *list)
            labels.add (stemsOnly ? labelStem (entry) : entry["label"].toString());
    return labels;
}

std::vector<StaffPair> joinedGroups (const juce::var& context)
{
    return joinedGroupPairs (barlineGroupPairs (context));
}
} // namespace

// Works in place, so any other var that holds the same object sees the labels too.
void labelContext (juce::var& context)
{
    labelStaves (context);
    labelBarlineGroups (context);
}

// The copy is shallow: the top-level object is new, but nested lists are shared with the source,
// so changing them in the result would change the source.
juce::var buildPromptContext (const juce::var& labelledContext)
{
    auto* source = labelledContext.getDynamicObject();
    if (source == nullptr)
        return labelledContext;
    auto* printed = labelledContext["printedBars"].getArray();
    bool custom = false;
    // Numbering is custom as soon as one printed text differs from its position counted from 1. So
    // custom is true only when printed exists, which the dereference in addBarNumbering relies on.
    if (printed != nullptr)
        for (int i = 0; i < printed->size() && ! custom; ++i)
            custom = printed->getReference (i).toString() != juce::String (i + 1);

    auto* result = new juce::DynamicObject();
    auto addBarNumbering = [&]
    {
        result->setProperty ("hasCustomBarNumbers", custom);
        if (custom)
            result->setProperty ("printedBarRuns", printedBarRuns (*printed));
    };
    for (auto& property : source->getProperties())
    {
        // The numbering fields take the place of printedBars in the property order, and barLengths
        // is left out.
        if (property.name == juce::Identifier ("printedBars"))
            addBarNumbering();
        else if (property.name != juce::Identifier ("barLengths"))
            result->setProperty (property.name, property.value);
    }
    // Without a printed list the model is still told that the numbering is not custom.
    if (printed == nullptr && labelledContext.hasProperty ("barCount"))
        addBarNumbering();
    return result;
}

// Needs the labelled context and not the copy from buildPromptContext, which no longer has
// printedBars and would be logged as having none. Instrument names appear once each, and groups of
// a single staff are left out.
juce::var summarizeContextForLog (const juce::var& context)
{
    juce::StringArray instruments;
    juce::Array<juce::var> staves, groups;
    if (auto* list = context["staffList"].getArray())
        for (auto& entry : *list)
        {
            instruments.addIfNotAlreadyThere (entry["fullInstrumentName"].toString());
            staves.add (entry["label"]);
        }
    if (auto* list = context["barlineGroups"].getArray())
        for (auto& group : *list)
            if ((double) group["fromStaffNum"] < (double) group["toStaffNum"])
                groups.add (group["label"]);

    juce::Array<juce::var> instrumentNames;
    for (auto& name : instruments)
        instrumentNames.add (name);
    auto* summary = new juce::DynamicObject();
    summary->setProperty ("barCount", context["barCount"]);
    summary->setProperty ("hasPrintedBars", context["printedBars"].isArray());
    summary->setProperty ("instruments", instrumentNames);
    summary->setProperty ("staves", staves);
    summary->setProperty ("barlineGroups", groups);
    summary->setProperty ("selection", context["selection"]);
    return summary;
}

// Pairs old and new staves by label stem, each new staff at most once. With old stems Flute,
// Viola, Viola and new stems Flute, Viola, Cello, the second Viola finds no partner and is
// reported as removed, and the Cello as added. A mere change of order pairs everything and gives
// empty text.
juce::String describeStaffChanges (const juce::var& before, const juce::var& after)
{
    if (! before["staffList"].isArray() || ! after["staffList"].isArray())
        return {};
    auto oldStems = staffLabels (before, true);
    auto newStems = staffLabels (after, true);
    if (oldStems == newStems)
        return {};
    auto oldLabels = staffLabels (before, false);
    auto newLabels = staffLabels (after, false);
    std::vector<bool> used ((size_t) newStems.size(), false);
    juce::StringArray removed, added;
    for (int i = 0; i < oldStems.size(); ++i)
    {
        auto match = -1;
        for (int j = 0; j < newStems.size() && match < 0; ++j)
            if (! used[(size_t) j] && newStems[j] == oldStems[i])
                match = j;
        if (match < 0)
            removed.add (oldLabels[i]);
        else
            used[(size_t) match] = true;
    }
    for (int j = 0; j < newStems.size(); ++j)
        if (! used[(size_t) j])
            added.add (newLabels[j]);

    juce::StringArray lines;
    if (! added.isEmpty())
        lines.add ("Added " + added.joinIntoString ("; ") + ".");
    if (! removed.isEmpty())
        lines.add ("Removed " + removed.joinIntoString ("; ") + ".");
    return lines.joinIntoString ("\n");
}

// Groups are compared by the stems of their end staves, not by staff numbers. A staff added at the
// top moves a group from 2-3 to 3-4, but its text stays the same and nothing is reported.
juce::String describeBarlineChanges (const juce::var& before, const juce::var& after)
{
    if (! before["barlineGroups"].isArray() || ! after["barlineGroups"].isArray())
        return {};
    auto stemTexts = [] (const juce::var& context)
    {
        juce::StringArray texts;
        for (auto [from, to] : joinedGroups (context))
            texts.add (labelStem (findStaff (context, from)) + "|" + labelStem (findStaff (context, to)));
        return texts;
    };
    if (stemTexts (before) == stemTexts (after))
        return {};
    auto groups = joinedGroups (after);
    if (groups.empty())
        return "Barlines now: every staff has its own barline.";
    juce::StringArray labels;
    for (auto [from, to] : groups)
        labels.add (staffRangeText (after, from, to));
    int covered = 0;
    auto* staffList = after["staffList"].getArray();
    for (auto& entry : staffList != nullptr ? *staffList : juce::Array<juce::var>())
    {
        auto staff = readInt (entry["staffNum"]).value_or (0);
        // Counts a staff once even if several groups contain it. With five staves and groups 1-2
        // and 4-5, four are covered, so the sentence about the other staves is added.
        covered += std::any_of (groups.begin(), groups.end(),
                                [staff] (auto& g) { return staff >= g.first && staff <= g.second; }) ? 1 : 0;
    }
    auto text = "Barlines now joined: " + labels.joinIntoString ("; ") + ".";
    if (covered < staffCountOf (after))
        text << " Every other staff has its own barline.";
    return text;
}
} // namespace nvk
