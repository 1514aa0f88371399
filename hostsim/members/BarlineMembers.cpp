/*
 * Lets scripts list, join, clear and delete the groups of staves that share a barline. The groups
 * are one vector in the score's layout settings, and every row here works on it through
 * barlineGroupsOf. Script objects for a group carry its id, while deletion goes by index.
 */
#include "hostsim/members/BarlineMembers.h"

#include "hostsim/members/ScoreCalls.h"

namespace hostsim
{
using namespace calls;

namespace
{
std::vector<SimBarlineGroup>& barlineGroupsOf (HostCall& c) { return scoreOf (c).layoutSettings.barlineGroups; }

/** Joins the staves top..bottom; null when they are not staves of the score or one of them
    already belongs to a group (assumed: groups never overlap). */
Value addBarlineGroup (HostCall& c)
{
    auto& s = scoreOf (c);
    auto& groups = barlineGroupsOf (c);
    // A top of 0, the default, is caught by the top < 1 test below.
    const int top = intArg (c, 0, 0), bottom = intArg (c, 1, top);
    const int staffCount = static_cast<int> (s.staves.size());
    // Both ends of a group belong to it, so 1..2 and 2..3 overlap at staff 2, while 1..2 and 3..4
    // do not.
    const bool overlaps = std::any_of (groups.begin(), groups.end(), [&] (auto& g) { return g.top <= bottom && top <= g.bottom; });
    if (top < 1 || bottom < top || bottom > staffCount || overlaps)
        return Value();
    // The id is drawn only after the tests, so a refused call uses none up. Unlike an index, it
    // does not shift when other groups come or go.
    const int id = s.layoutSettings.nextGroupId++;
    // Inserting before the first group with a larger top keeps the list in staff order: between
    // groups starting at 1 and 5, a new one starting at 3 goes second.
    auto at = std::find_if (groups.begin(), groups.end(), [top] (auto& g) { return g.top > top; });
    groups.insert (at, { id, top, bottom });
    return Value (self (c).make (ScoreObject::Kind::barlineGroup, id));
}
} // namespace

void BarlineMembers::registerIn (HostMemberTable& t)
{
    t.addProperty ("Score", "Barlines", U, [] (HostCall& c) { return Value (self (c).make (ScoreObject::Kind::barlines)); }, {},
                   "the barline groups top to bottom (for each, [i], NumChildren); a score file without groups gives every "
                   "staff its own");
    t.addProperty ("Barlines", "NumChildren", U, [] (HostCall& c) { return Value (static_cast<int> (barlineGroupsOf (c).size())); }, {}, "the number of barline groups");
    t.addMethod ("Barlines", "ClearAll", U, [] (HostCall& c)
    {
        barlineGroupsOf (c).clear();
        return Value();
    }, "no group is listed afterwards").takes (0).edits = true;
    t.addMethod ("Barlines", "AddBarline", U, addBarlineGroup,
                 "(top, bottom): joins the staves; null for staves outside the score or ones already in a group")
        .takes (2)
        .edits = true;
    t.addMethod ("Barlines", "DeleteNthBarline", U, [] (HostCall& c)
    {
        auto& groups = barlineGroupsOf (c);
        // The default of -1 fails the range test, so a call without a usable index deletes
        // nothing.
        const int i = intArg (c, 0, -1);
        if (i >= 0 && i < static_cast<int> (groups.size()))
            groups.erase (groups.begin() + i);
        return Value();
    }, "(index): 0-based; an index outside the list changes nothing").takes (1).edits = true;
    t.addProperty ("Barline", "TopStaveNum", U, [] (HostCall& c) { return Value (self (c).barlineGroup().top); }, {}, "the group's top staff number");
    t.addProperty ("Barline", "BottomStaveNum", U, [] (HostCall& c) { return Value (self (c).barlineGroup().bottom); }, {}, "the group's bottom staff number");
}
} // namespace hostsim
