/*
 * Enters notes and tuplets into a bar voice by voice, overwriting the notes in the way. Each entry
 * checks its arguments, clears or trims what it covers, inserts the new object with the id of the
 * tuplet around it, and has the voice's rests refilled. Positions are real ticks in the bar,
 * except in addNoteInTuplet, which takes unscaled ticks and converts them. A return of 0 means
 * nothing was entered.
 */
#include "hostsim/score/NoteEntry.h"

#include <cmath>

namespace hostsim
{
// Finds the innermost tuplet by taking the shortest that holds the whole span. With tuplets at 0
// to 1024 and 256 to 512, the span 256 to 384 gives the inner one and 256 to 640 the outer; 0
// means none.
int NoteEntry::tupletAt (const std::vector<SimBarObject>& objects, int voice, int start, int end, int exceptId)
{
    int found = 0, foundLength = 0;
    for (auto& o : objects)
        if (o.type == "Tuplet" && o.voice == voice && o.id != exceptId && start >= o.position && end <= o.position + o.duration
            && (found == 0 || o.duration < foundLength))
        {
            found = o.id;
            foundLength = o.duration;
        }
    return found;
}

// Leaves rests and tuplets alone, so callers refill the rests afterwards. The bar must exist.
void NoteEntry::clearSpan (SimScore& score, int staffId, int bar, int voice, int start, int end)
{
    auto* objects = score.barObjects (staffId, bar);
    std::vector<int> doomed;
    for (auto& o : *objects)
    {
        if (o.voice != voice || ! o.isNoteRest() || o.notes.empty())
            continue;
        const int oEnd = o.position + o.duration;
        // Clearing 256 to 512 shortens a note of 512 ticks at 0 to 256. A note that starts inside
        // the span goes entirely, even if it rings past the end.
        if (o.position < start && oEnd > start)
            o.duration = start - o.position;
        else if (o.position >= start && o.position < end)
            doomed.push_back (o.id);
    }
    for (auto id : doomed)
        score.remove (id);
}

static int placeNote (SimScore& score, int staffId, int bar, int position, int duration, int voice, SimNote note)
{
    auto* objects = score.barObjects (staffId, bar);
    for (auto& o : *objects)
        if (o.voice == voice && o.position == position && o.isNoteRest() && ! o.notes.empty())
        {
            // A refused note leaves the chord as it was, its duration too.
            const auto id = score.addNoteToChord (o.id, std::move (note));
            if (id == 0)
                return 0;
            o.duration = duration;
            score.refillRests (staffId, bar, voice);
            return id;
        }
    NoteEntry::clearSpan (score, staffId, bar, voice, position, position + duration);
    SimBarObject chord;
    chord.type = "NoteRest";
    chord.position = position;
    chord.duration = duration;
    chord.voice = voice;
    chord.notes.push_back (std::move (note));
    // Looked up before the insert, while the chord is still a local object.
    chord.tupletId = NoteEntry::tupletAt (*objects, voice, position, position + duration);
    const auto chordId = score.insert (staffId, bar, std::move (chord));
    score.refillRests (staffId, bar, voice);
    // The local chord was moved away, so the note's id is read from the stored one.
    auto* placed = score.object (chordId);
    return placed != nullptr ? placed->notes.front().id : 0;
}

int NoteEntry::addNote (SimScore& score, int staffId, int bar, int position, int duration, int voice, SimNote note)
{
    const int length = score.barLength (bar);
    if (score.barObjects (staffId, bar) == nullptr || position < 0 || position >= length || duration <= 0 || voice < 1 || voice > 4)
        return 0;
    // A note is cut at the barline: 512 ticks at 768 of a 1024-tick bar become 256.
    return placeNote (score, staffId, bar, position, std::min (duration, length - position), voice, std::move (note));
}

int NoteEntry::addTuplet (SimScore& score, int staffId, int bar, int position, int voice, int left, int right, int unit)
{
    auto* objects = score.barObjects (staffId, bar);
    if (objects == nullptr || left < 1 || right < 1 || unit < 1 || voice < 1 || voice > 4 || position < 0)
        return 0;
    double scale = 1.0;
    // One tick is enough to find the surrounding tuplet; whether the full span fits into it is
    // checked below.
    const int parent = tupletAt (*objects, voice, position, position + 1);
    if (auto* p = score.object (parent))
        scale = static_cast<double> (p->right) / p->left;
    // Three in the time of two 256-tick units span 512 real ticks. Inside a 3:2 parent, 3:2 of 128
    // gives 256 * 2 / 3, rounded to 171.
    const int span = static_cast<int> (std::lround (right * unit * scale));
    if (position + span > score.barLength (bar) || span < 1)
        return 0;
    if (auto* p = score.object (parent); p != nullptr && position + span > p->position + p->duration)
        return 0;
    // Comes after every check, so a refused tuplet leaves the bar as it was.
    clearSpan (score, staffId, bar, voice, position, position + span);
    SimBarObject tuplet;
    tuplet.type = "Tuplet";
    tuplet.position = position;
    tuplet.duration = span;
    tuplet.voice = voice;
    tuplet.left = left;
    tuplet.right = right;
    tuplet.unit = unit;
    tuplet.tupletId = parent;
    const auto id = score.insert (staffId, bar, std::move (tuplet));
    score.refillRests (staffId, bar, voice);
    return id;
}

int NoteEntry::addNoteInTuplet (SimScore& score, int tupletId, int position, int duration, SimNote note)
{
    auto* tuplet = score.object (tupletId);
    auto home = score.home (tupletId);
    if (tuplet == nullptr || tuplet->type != "Tuplet" || position < 0 || duration <= 0)
        return 0;
    // The unscaled span of the tuplet is left * unit; real ticks follow by its ratio.
    const double scale = static_cast<double> (tuplet->duration) / (tuplet->left * tuplet->unit);
    // In a 3:2 tuplet of 256-tick units the scale is 512 / 768, so a note at 256 lasting 256 runs
    // from 171 to 341. Rounding both edges, and not the length, makes neighbouring notes meet
    // without gaps.
    const int start = tuplet->position + static_cast<int> (std::lround (position * scale));
    const int end = std::min (tuplet->position + tuplet->duration,
                              tuplet->position + static_cast<int> (std::lround ((position + duration) * scale)));
    if (start >= end)
        return 0;
    return placeNote (score, home->staffId, home->bar, start, end - start, tuplet->voice, std::move (note));
}
} // namespace hostsim
