/*
 * Copies the passage selected in a score into a numbered slot and writes it back over another
 * place. Both directions work in ticks counted from the score's start, so a passage may land in
 * bars of other lengths. Pasting clears the target span first, then inserts the stored objects,
 * and last works out tuplet membership and rests again, since both depend on what ended up in the
 * bar.
 */
#include "hostsim/score/Clipboard.h"

#include "hostsim/score/NoteEntry.h"
#include "hostsim/score/SelectionQuery.h"

namespace hostsim
{
namespace
{
/** Where the passage starts and ends, in ticks from the score's start; the last bar is held to
    the score (a selection can outlive bars an undo took away). */
std::pair<long long, long long> passageSpan (const SimScore& score, SimSelection& sel)
{
    // Changes the selection itself, so copyStaff, which loops to sel.lastBar afterwards, meets
    // only bars that exist.
    sel.lastBar = std::min (sel.lastBar, score.barCount());
    const long long start = score.barStartTicks (sel.firstBar) + sel.startPos;
    // A negative endPos means the whole last bar, so the span ends where the next bar would start.
    const long long end = sel.endPos < 0 ? score.barStartTicks (sel.lastBar + 1) : score.barStartTicks (sel.lastBar) + sel.endPos;
    return { start, std::max (start, end) };
}
} // namespace

// A position of -1 counts as 0 in the offset, but the stored object keeps its -1 so that
// pasteStaff can restore it.
std::vector<Clipboard::Item> Clipboard::copyStaff (SimScore& score, int staffId, long long start)
{
    std::vector<Item> items;
    auto& sel = score.selection;
    for (int bar = sel.firstBar; bar <= sel.lastBar; ++bar)
        for (auto& o : *score.barObjects (staffId, bar))
            if (! o.isRest() && SelectionQuery::inRange (sel, bar, o.position))
                items.push_back ({ score.barStartTicks (bar) + std::max (0, o.position) - start, o });
    return items;
}

bool Clipboard::copy (SimScore& score, int slot)
{
    auto& sel = score.selection;
    if (! sel.passage || slot < 0 || slot > maxSlot || score.barCount() == 0 || sel.firstBar > score.barCount())
        return false;
    // Must run before copyStaff, because it trims the selection to the score.
    const auto [start, end] = passageSpan (score, sel);
    Passage p;
    p.length = end - start;
    p.system = sel.system;
    for (auto staffId : SelectionQuery::staves (score))
        p.staves.push_back (copyStaff (score, staffId, start));
    if (p.system)
        p.systemItems = copyStaff (score, score.systemStaff.id, start);
    slots[slot] = std::move (p);
    return true;
}

void Clipboard::pasteStaff (SimScore& score, int staffId, const std::vector<Item>& items, long long start, long long end)
{
    const bool system = staffId == score.systemStaff.id;
    const int firstBar = score.barAndPosition (start).first;
    // The end is exclusive: a passage that stops on a barline leaves the next bar alone.
    const int lastBar = score.barAndPosition (end - 1).first;
    // Overwrite: what the passage covers goes first.
    for (int bar = firstBar; bar <= lastBar; ++bar)
    {
        const long long barStart = score.barStartTicks (bar);
        // For a span of 2304 to 4096 and a bar of 1024 ticks starting at 2048, this clears 256 to
        // 1024.
        const int from = static_cast<int> (std::max (0LL, start - barStart));
        const int to = static_cast<int> (std::min<long long> (score.barLength (bar), end - barStart));
        for (int voice = 1; voice <= 4; ++voice)
            NoteEntry::clearSpan (score, staffId, bar, voice, from, to);
        // Ids are gathered first because removing an object changes the list being walked.
        std::vector<int> doomed;
        const bool wholeBarEnd = to == score.barLength (bar);
        for (auto& o : *score.barObjects (staffId, bar))
        {
            const int pos = std::max (0, o.position);
            // A barline stored at the bar's length lies outside the half-open span, so it needs
            // its own test.
            const bool endBarline = o.type == "SpecialBarline" && pos == to && wholeBarEnd;
            if (! o.isNoteRest() && pos >= from && (pos < to || endBarline))
                doomed.push_back (o.id);
        }
        for (auto id : doomed)
            score.remove (id);
    }
    for (auto& item : items)
    {
        auto object = item.object;
        // A barline at a bar's end belongs to the bar it ends, not to the next one.
        const bool endBarline = object.type == "SpecialBarline" && object.barlineType != 0;
        // With start 0 and bars of 1024 ticks, an end barline has offset 1024; one tick less puts
        // it at 1023, inside bar 1. The step back also keeps a barline that stands exactly at the
        // passage's end.
        const long long at = start + item.offset - (endBarline ? 1 : 0);
        if (at >= end)
            continue;
        const auto [bar, position] = score.barAndPosition (at);
        object.position = object.position < 0 && position == 0 ? -1 : position;
        // A note or tuplet may not cross the target's barline: 512 ticks landing at 768 of a
        // 1024-tick bar become 256.
        if (object.isNoteRest() || object.type == "Tuplet")
            object.duration = std::min (object.duration, score.barLength (bar) - position);
        if (endBarline)
            object.position = score.barLength (bar);
        // The copied id names a tuplet at the source; the loop below finds the new one once every
        // item is in place.
        object.tupletId = 0;
        score.insert (staffId, bar, std::move (object));
    }
    for (int bar = firstBar; bar <= lastBar && ! system; ++bar)
    {
        auto& objects = *score.barObjects (staffId, bar);
        // Passing the object's own id keeps a tuplet from becoming its own parent.
        for (auto& o : objects)
            if (o.isNoteRest() || o.type == "Tuplet")
                o.tupletId = NoteEntry::tupletAt (objects, o.voice, o.position, o.position + o.duration, o.id);
        for (int voice = 1; voice <= 4; ++voice)
            score.refillRests (staffId, bar, voice);
    }
}

bool Clipboard::paste (SimScore& score, int slot, int staffNumber, int bar, int position) const
{
    auto it = slots.find (slot);
    if (it == slots.end() || staffNumber < 1 || staffNumber > static_cast<int> (score.staves.size()) || bar < 1
        || bar > score.barCount() || position < 0 || position >= score.barLength (bar))
        return false;
    auto& p = it->second;
    const long long start = score.barStartTicks (bar) + position;
    // In four bars of 1024 ticks, 2048 ticks pasted at bar 4 run from 3072 and are cut at 4096.
    const long long end = std::min (start + p.length, score.barStartTicks (score.barCount() + 1));
    for (size_t k = 0; k < p.staves.size(); ++k)
        if (auto* staff = score.staffByNumber (staffNumber + static_cast<int> (k)))
            pasteStaff (score, staff->id, p.staves[k], start, end);
    if (p.system)
        pasteStaff (score, score.systemStaff.id, p.systemItems, start, end);
    return true;
}
} // namespace hostsim
