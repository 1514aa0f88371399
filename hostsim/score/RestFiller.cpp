/*
 * Works out the rests of one voice from the sounding note-rests and tuplets of its bar. restsFor
 * sorts the sounding spans, walks them once from tick 0 and hands each stretch they leave open to
 * addGap, which cuts it at tuplet edges and notes the holding tuplet.
 */
#include "hostsim/score/RestFiller.h"

#include <algorithm>

namespace hostsim
{
namespace
{
struct Span
{
    int start, end, tupletId;
};

void addGap (std::vector<RestFiller::Rest>& rests, int from, int to, const std::vector<Span>& tuplets)
{
    // Cut the gap at every tuplet edge inside it, so a rest lies wholly in or out of a tuplet.
    std::vector<int> cuts { from, to };
    for (auto& t : tuplets)
        for (int edge : { t.start, t.end })
            if (edge > from && edge < to)
                cuts.push_back (edge);
    std::sort (cuts.begin(), cuts.end());
    // A gap from 0 to 1024 around a tuplet from 256 to 512 gives rests 0 to 256, 256 to 512 and
    // 512 to 1024; only the middle one gets the tuplet's id.
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        int owner = 0;
        for (auto& t : tuplets)
            if (cuts[i] >= t.start && cuts[i + 1] <= t.end)
                owner = t.tupletId; // the innermost comes last: tuplets are filed in order
        rests.push_back ({ cuts[i], cuts[i + 1] - cuts[i], owner, false });
    }
}
} // namespace

std::vector<RestFiller::Rest> RestFiller::restsFor (const std::vector<SimBarObject>& barObjects, int voice, int barLength)
{
    std::vector<Span> sounding, tuplets;
    for (auto& o : barObjects)
    {
        if (o.voice != voice)
            continue;
        if (o.isNoteRest() && ! o.notes.empty())
            sounding.push_back ({ std::max (0, o.position), std::max (0, o.position) + o.duration, 0 });
        else if (o.type == "Tuplet")
            tuplets.push_back ({ o.position, o.position + o.duration, o.id });
    }
    std::vector<Rest> rests;
    if (sounding.empty())
    {
        if (voice == 1)
            rests.push_back ({ 0, barLength, 0, true });
        return rests;
    }
    std::sort (sounding.begin(), sounding.end(), [] (auto& a, auto& b) { return a.start < b.start; });
    int at = 0;
    for (auto& s : sounding)
    {
        if (s.start > at)
            addGap (rests, at, s.start, tuplets);
        // Taking the larger end keeps a short note under a longer one from moving the walk back.
        at = std::max (at, s.end);
    }
    if (at < barLength)
        addGap (rests, at, barLength, tuplets);
    return rests;
}
} // namespace hostsim
