/*
 * Turns the score's current selection into staves, bars or object ids. A passage is expanded from
 * its staff numbers and bar range, while a list is resolved through the home of each id, so ids
 * that no longer exist drop out. The other queries take their staves from the one staff lookup,
 * which keeps their order the same.
 */
#include "hostsim/score/SelectionQuery.h"

#include <algorithm>

namespace hostsim
{
bool SelectionQuery::inRange (const SimSelection& sel, int bar, int position)
{
    const int pos = std::max (0, position);
    if (bar < sel.firstBar || bar > sel.lastBar)
        return false;
    if (bar == sel.firstBar && pos < sel.startPos)
        return false;
    // The end is exclusive: with endPos 512, position 511 of the last bar is inside and 512 is
    // not. A negative endPos takes in the whole bar.
    return ! (bar == sel.lastBar && sel.endPos >= 0 && pos >= sel.endPos);
}

std::vector<int> SelectionQuery::soundingStaffNumbers (SimScore& score)
{
    std::vector<int> numbers;
    for (auto id : staves (score))
        numbers.push_back (score.staffNumber (id));
    // A passage without usable staves does not count as empty, so it yields no numbers here
    // instead of every staff.
    if (score.selection.isEmpty())
        for (int n = 1; n <= static_cast<int> (score.staves.size()); ++n)
            numbers.push_back (n);
    return numbers;
}

std::vector<int> SelectionQuery::staves (SimScore& score)
{
    std::vector<int> ids;
    auto& sel = score.selection;
    if (sel.passage)
    {
        // The set runs in ascending order, hence top to bottom. Number 0, the system staff, is
        // left out; objects() adds it for a system passage.
        for (auto n : sel.staves)
            if (auto* s = score.staffByNumber (n); s != nullptr && n > 0)
                ids.push_back (s->id);
        return ids;
    }
    for (auto id : sel.items)
        if (auto h = score.home (id); h && h->staffId != score.systemStaff.id
            && std::find (ids.begin(), ids.end(), h->staffId) == ids.end())
            ids.push_back (h->staffId);
    std::sort (ids.begin(), ids.end(), [&] (int a, int b) { return score.staffNumber (a) < score.staffNumber (b); });
    return ids;
}

std::vector<std::pair<int, int>> SelectionQuery::bars (SimScore& score)
{
    std::vector<std::pair<int, int>> found;
    const auto& sel = score.selection;
    if (! sel.passage)
        return found;
    const int last = std::min (sel.lastBar, score.barCount());
    for (auto staffId : staves (score))
        for (int bar = std::max (1, sel.firstBar); bar <= last; ++bar)
            found.emplace_back (staffId, bar);
    return found;
}

std::vector<int> SelectionQuery::objects (SimScore& score)
{
    auto& sel = score.selection;
    if (! sel.passage)
    {
        std::vector<int> live;
        for (auto id : sel.items)
            if (score.home (id))
                live.push_back (id);
        return live;
    }
    std::vector<int> staffIds;
    if (sel.system)
        staffIds.push_back (score.systemStaff.id);
    for (auto id : staves (score))
        staffIds.push_back (id);
    std::vector<int> ids;
    for (auto staffId : staffIds)
        for (int bar = sel.firstBar; bar <= sel.lastBar; ++bar)
            if (auto* objects = score.barObjects (staffId, bar))
                for (auto& o : *objects)
                    if (inRange (sel, bar, o.position))
                        ids.push_back (o.id);
    return ids;
}
} // namespace hostsim
