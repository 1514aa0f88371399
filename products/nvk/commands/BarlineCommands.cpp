/*
 * Builds two barline commands: one sets the style of a single bar's barline, the other sets which
 * staves the barlines run through in the whole score. For the second, the validator reads the
 * current groups from the context, rebuilds the full grouping with the requested range applied,
 * and refuses the request if no group of several staves would change. The stored command carries
 * the complete new grouping, not just the difference, and describe words it from the range and
 * name stored beside it.
 */
#include "products/nvk/commands/BarlineCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/ScoreTexts.h"

#include <algorithm>

namespace nvk
{
namespace
{
// Splits the camel-case kinds into words for the description; single-word kinds such as "dashed"
// pass through unchanged.
juce::String kindWords (const juce::String& kind)
{
    if (kind == "startRepeat")
        return "start repeat";
    if (kind == "endRepeat")
        return "end repeat";
    if (kind == "betweenStaves")
        return "between-staves";
    return kind;
}

// Writes its fields even when a check has failed, so the error text alone tells whether the
// command holds.
void validateSpecialBarline (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int bar = 0;
    // The return value can be ignored because a failure shows in the error text, which is tested
    // below. A bar that was not given stays 0 and is then refused as out of range.
    barFromArg (args, "bar", context, bar, error);
    auto kind = args["barlineType"].toString();
    // A missing style means a double barline, filled in before the check so that the stored
    // command names it.
    if (kind.isEmpty())
        kind = "double";
    if (error.isEmpty())
    {
        if (bar < 1 || bar > barCountOf (context))
            error = "internal bar " + juce::String (bar) + " is out of range (the score has " + juce::String (barCountOf (context)) + " bars)";
        else if (! barlineKinds().contains (kind))
            error = "unknown barline type " + quoted (kind);
    }
    out.setProperty ("bar", bar);
    out.setProperty ("barlineType", kind);
}

// Uses the same field names that barlineGroupPairs() reads. A staff on its own becomes a group
// with the same number at both ends.
juce::var pairsJson (const std::vector<StaffPair>& pairs)
{
    juce::Array<juce::var> groups;
    for (auto [top, bottom] : pairs)
    {
        // The var made when the object is added to the array holds a counted reference and frees
        // it, so there is no delete here.
        auto* group = new juce::DynamicObject();
        group->setProperty ("fromStaffNum", top);
        group->setProperty ("toStaffNum", bottom);
        groups.add (group);
    }
    return groups;
}

// Turns a staff range into a complete new grouping. The output stays empty on failure and also
// when the request would change nothing.
void validateBarlineGroup (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int from = 0, to = 0;
    if (! readStaffNum (args, "fromStaffNum", context, from, error) || ! readStaffNum (args, "toStaffNum", context, to, error))
        return;
    // The two ends may come in either order; the later steps rely on from being the upper staff.
    if (to < from)
        std::swap (from, to);
    const bool joined = (bool) args["joined"];
    if (joined && from == to)
    {
        error = "joining barlines needs at least two staves";
        return;
    }
    const auto name = staffRangeText (context, from, to);
    const auto current = barlineGroupPairs (context);
    const auto proposed = rebuildBarlineGroups (current, staffCountOf (context), from, to, joined);
    // One-staff groups are left out on both sides because the rebuilt list names each ungrouped
    // staff while the context may not. With 6 staves and one group 1 to 4, the rebuilt list also
    // holds 5 to 5 and 6 to 6, and a plain comparison would see a change where there is none.
    if (joinedGroupPairs (current) == joinedGroupPairs (proposed))
    {
        error = joined ? "the barlines of " + name + " already run through as one group; tell the user nothing changes"
                       : "every staff of " + name + " already has its own barline; tell the user nothing changes";
        return;
    }
    // Covers the staves outside the range too, so it can stand as the whole grouping.
    out.setProperty ("groups", pairsJson (proposed));
    out.setProperty ("fromStaffNum", from);
    out.setProperty ("toStaffNum", to);
    out.setProperty ("joined", joined);
    out.setProperty ("name", name);
    // True only when the range has several staves and its text equals the instrument's label; the
    // description can then name the instrument instead of the two end staves.
    out.setProperty ("wholeInstrument", from != to && name == instrumentLabel (context, from));
}

// Picks the wording by joined, then by range. A single staff occurs only when separating, since
// the validator refuses to join one staff to itself.
juce::String describeBarlineGroup (const juce::var& command, const juce::var& context)
{
    const auto name = command["name"].toString();
    const auto from = intField (command, "fromStaffNum"), to = intField (command, "toStaffNum");
    const bool whole = (bool) command["wholeInstrument"];
    if ((bool) command["joined"])
        return whole ? "Join the barlines through every staff of " + name
                     : "Join the barlines from " + staffLabel (context, from) + " through " + staffLabel (context, to);
    if (from == to)
        return "Give " + name + " its own barline";
    return whole ? "Give each staff of " + name + " its own barline"
                 : "Give each staff from " + staffLabel (context, from) + " to " + staffLabel (context, to) + " its own barline";
}
} // namespace

// Shared by the parameter's enum and the validator. The list is built on the first call and lives
// until the program ends, so the returned reference stays valid.
const juce::StringArray& barlineKinds()
{
    static const juce::StringArray kinds { "double", "final", "startRepeat", "endRepeat", "dashed", "dotted", "thick",
                                           "triple", "tick", "short", "invisible", "normal", "betweenStaves" };
    return kinds;
}

// Reads the current groups as top and bottom pairs, sorted by top staff. Without a group list in
// the context the result is empty.
std::vector<StaffPair> barlineGroupPairs (const juce::var& context)
{
    std::vector<StaffPair> pairs;
    if (auto* groups = context["barlineGroups"].getArray())
        for (auto& group : *groups)
        {
            // An unreadable staff number becomes 0, which is below the first staff, and the whole
            // entry is then dropped.
            const auto from = readInt (group["fromStaffNum"]).value_or (0);
            const auto to = readInt (group["toStaffNum"]).value_or (0);
            if (from > 0 && to > 0)
                pairs.emplace_back (std::min (from, to), std::max (from, to));
        }
    std::sort (pairs.begin(), pairs.end());
    return pairs;
}

// Keeps the order of the input, so two sorted lists can be compared directly afterwards.
std::vector<StaffPair> joinedGroupPairs (const std::vector<StaffPair>& pairs)
{
    auto joined = pairs;
    std::erase_if (joined, [] (auto& p) { return p.first == p.second; });
    return joined;
}

// Gives each staff an owner number, lets the requested range overwrite it, and reads the groups
// back as runs of equal owners. With 6 staves and a group 1 to 4, joining 3 to 5 gives owners 1,
// 1, 2, 2, 2, 0 and so the groups 1 to 2, 3 to 5 and 6 alone. Separating 2 to 3 instead leaves 1
// and 4 cut off from each other, each on its own.
std::vector<StaffPair> rebuildBarlineGroups (const std::vector<StaffPair>& current, int staffCount, int from, int to, bool joined)
{
    // Indexed by staff number from 1, so entry 0 is unused. An owner of 0 marks a staff without a
    // group.
    std::vector<int> owner ((size_t) std::max (0, staffCount) + 1, 0);
    const auto mark = [&owner, staffCount] (int top, int bottom, int value)
    {
        // Clamping to the existing staves keeps a group that reaches beyond the score from writing
        // outside the vector.
        for (int s = std::max (top, 1); s <= std::min (bottom, staffCount); ++s)
            owner[(size_t) s] = value;
    };
    // Owners are the group's index plus 1, which keeps 0 free. Distinct numbers also keep
    // neighbours such as 1 to 2 and 3 to 4 from merging. Where groups overlap, the later one takes
    // the shared staves.
    for (size_t i = 0; i < current.size(); ++i)
        mark (current[i].first, current[i].second, (int) i + 1);
    // Must come after the existing groups, so that the request wins over them. Joining uses a
    // number no other group has.
    mark (from, to, joined ? (int) current.size() + 1 : 0);

    std::vector<StaffPair> groups;
    for (int s = 1; s <= staffCount;)
    {
        auto last = s;
        // Ungrouped staves are equal neighbours as well, but each must stay a group of its own, so
        // runs are extended only for a nonzero owner.
        if (owner[(size_t) s] != 0)
            while (last < staffCount && owner[(size_t) last + 1] == owner[(size_t) s])
                ++last;
        groups.emplace_back (s, last);
        s = last + 1;
    }
    return groups;
}

// The guide separates this command from setBarlineGroup, since "betweenStaves" is a drawing style
// and does not change any grouping.
CommandSpec addSpecialBarline()
{
    CommandSpec spec;
    spec.name = "addSpecialBarline";
    spec.description = "Add a special barline at the end of a bar (startRepeat: at its start).";
    spec.guide = guideText ({ "- addSpecialBarline puts the barline at the end of the bar; startRepeat goes at its start.",
                              "\"repeat bars 9 to 16\" -> {bar: 9, barlineType: \"startRepeat\"} and {bar: 16, barlineType: \"endRepeat\"};",
                              "\"final barline at the end\" -> {barNumbering: \"internal\", bar: barCount, barlineType: \"final\"}.",
                              "It changes the style of one bar's barline on every staff. betweenStaves is the Mensurstrich style: the barline",
                              "is drawn only in the gaps between staves, not through them. It never joins or separates the barlines of staves",
                              "(\"span\", \"join\", \"across\", \"from staff to staff\"): that is setBarlineGroup." });
    spec.params = { intParam ("bar", "Bar number.", false), enumParam ("barlineType", barlineKinds(), "Barline style.") };
    spec.validate = withoutBatch (validateSpecialBarline);
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        const auto kind = command["barlineType"].toString();
        // startRepeat is the one kind placed at the start of its bar, so the text must differ to
        // match the guide.
        return "Add a " + kindWords (kind) + " barline " + (kind == "startRepeat" ? "at the start of bar " : "at the end of bar ")
               + printedBarOf (context, intField (command, "bar"));
    };
    return spec;
}

// The guide tells the model to propose the change for the whole score even when the user names
// bars, because a grouping cannot differ between bars.
CommandSpec setBarlineGroup()
{
    CommandSpec spec;
    spec.name = "setBarlineGroup";
    spec.description = "Set which staves the barlines run through (Sibelius's barline groupings, the same in every bar).";
    spec.guide = guideText ({ "- setBarlineGroup sets which staves the barlines run through, for the whole score (see barlineGroups).",
                              "\"make the barlines span all piano staves\" -> {fromStaffNum: top normal piano staff, toStaffNum: bottom normal piano",
                              "staff, joined: true} (ossias only when the user names them); \"join the barlines of the strings\" -> {fromStaffNum: first",
                              "violin staff, toStaffNum: last bass staff, joined: true}; \"separate barlines for every staff\" -> {fromStaffNum: 1,",
                              "toStaffNum: last staff, joined: false}. Groups outside the range stay; a group that crosses its edge is cut there.",
                              "Barline groupings are the same in every bar: when the user names bars (\"in the last three bars\"), say so and",
                              "propose the change for the whole score. addSpecialBarline never joins or separates staves." });
    spec.params = { intParam ("fromStaffNum", "Top staff of the range.", false), intParam ("toStaffNum", "Bottom staff of the range.", false),
                    boolParam ("joined", "true = one barline runs through every staff of the range; false = every staff of the range gets its own barline.") };
    // The parameters are staff numbers and a flag, with no bar to resolve.
    spec.usesBars = false;
    spec.validate = withoutBatch (validateBarlineGroup);
    spec.describe = describeBarlineGroup;
    return spec;
}
} // namespace nvk
