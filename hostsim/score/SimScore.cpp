/*
 * Holds the score's bars, staves, parts and selections and keeps them consistent through every
 * edit. Each bar object and note has an entry in one id index that tells its staff and bar, and
 * running totals of objects and notes are checked against fixed budgets. Edits go through
 * insertion and removal, which update index and totals together; removal and length changes then
 * rebuild the rests of the voices they touch. Inserting or deleting whole bars shifts the stored
 * bar numbers, so the index, selections and playback line are brought along afterwards.
 */
#include "hostsim/score/SimScore.h"

#include "hostsim/score/RestFiller.h"

#include <algorithm>

namespace hostsim
{
// The system staff needs an id of its own because homes and lookups name staves by id, not by
// number.
SimScore::SimScore() { systemStaff.id = nextId++; }

SimScore::SimScore (juce::String file, juce::String scoreTitle, juce::String info, bool redrawOn) : SimScore()
{
    fileName = std::move (file);
    title = std::move (scoreTitle);
    otherInformation = std::move (info);
    redraw = redrawOn;
}

// Gives a score without staves. The lengths, the system staff's bars and the bar formats start out
// equally long, one entry per bar.
SimScore SimScore::withBars (std::vector<int> lengths)
{
    SimScore s;
    s.barLengths = std::move (lengths);
    s.systemStaff.bars.resize (s.barLengths.size());
    s.barFormats.resize (s.barLengths.size());
    return s;
}

int SimScore::barLength (int bar) const
{
    return bar >= 1 && bar <= barCount() ? barLengths[static_cast<size_t> (bar - 1)] : 0;
}

SimStaff* SimScore::staffByNumber (int number)
{
    if (number == 0)
        return &systemStaff;
    return number >= 1 && number <= static_cast<int> (staves.size()) ? &staves[static_cast<size_t> (number - 1)] : nullptr;
}

SimStaff* SimScore::staffById (int id)
{
    if (systemStaff.id == id)
        return &systemStaff;
    for (auto& s : staves)
        if (s.id == id)
            return &s;
    return nullptr;
}

int SimScore::staffNumber (int staffId) const
{
    if (systemStaff.id == staffId)
        return 0;
    for (size_t i = 0; i < staves.size(); ++i)
        if (staves[i].id == staffId)
            return static_cast<int> (i) + 1;
    return -1;
}

SimStaff& SimScore::addStaff (SimStaff staff) { return insertStaff (staves.size(), std::move (staff)); }

// Whatever bars the given staff carries are dropped, since their objects have no home in this
// score. It gets one bar per bar of the score instead. An index past the end appends. The returned
// reference holds only until the list of staves changes again.
SimStaff& SimScore::insertStaff (size_t index, SimStaff staff)
{
    staff.id = nextId++;
    staff.bars.clear();
    staff.bars.resize (barLengths.size());
    // Kept aside because the staff is moved from on the next line.
    const int id = staff.id;
    auto placed = staves.insert (staves.begin() + static_cast<long> (std::min (index, staves.size())), std::move (staff));
    for (int bar = 1; bar <= barCount(); ++bar)
        refillRests (id, bar, 1);
    musicChanged();
    return *placed;
}

void SimScore::removeStaff (int staffId)
{
    auto it = std::find_if (staves.begin(), staves.end(), [staffId] (auto& s) { return s.id == staffId; });
    if (it == staves.end())
        return;
    // The index and the totals must let go of the objects while they can still be walked; once the
    // staff is erased, its ids would stay behind in the index.
    for (auto& bar : it->bars)
        for (auto& o : bar.objects)
            unindex (o);
    staves.erase (it);
    for (auto& p : parts)
        p.staffIds.erase (std::remove (p.staffIds.begin(), p.staffIds.end(), staffId), p.staffIds.end());
    // A part without staves is no part any more.
    parts.erase (std::remove_if (parts.begin(), parts.end(), [] (auto& p) { return p.staffIds.empty(); }), parts.end());
    // If the part in view has just lost its last staff, the view falls back to the full score,
    // which is 0.
    if (part (currentPart) == nullptr)
        currentPart = 0;
    musicChanged();
}

SimDynamicPart* SimScore::part (int id)
{
    auto it = std::find_if (parts.begin(), parts.end(), [id] (auto& p) { return p.id == id; });
    return it == parts.end() ? nullptr : &*it;
}

bool SimScore::viewShowsStaff (int staffId) const
{
    if (currentPart == 0)
        return true;
    auto it = std::find_if (parts.begin(), parts.end(), [this] (auto& p) { return p.id == currentPart; });
    return it != parts.end() && std::find (it->staffIds.begin(), it->staffIds.end(), staffId) != it->staffIds.end();
}

// Returns a copy, so a caller may go on using it after the entry itself is erased, as remove()
// does.
std::optional<SimScore::Home> SimScore::home (int id) const
{
    auto it = homes.find (id);
    return it == homes.end() ? std::nullopt : std::optional<Home> (it->second);
}

std::vector<SimBarObject>* SimScore::barObjects (int staffId, int bar)
{
    auto* staff = staffById (staffId);
    if (staff == nullptr || bar < 1 || bar > static_cast<int> (staff->bars.size()))
        return nullptr;
    return &staff->bars[static_cast<size_t> (bar - 1)].objects;
}

// For a note's id this gives the note-rest that holds it; note() builds on that. The pointer goes
// stale as soon as objects are inserted into or erased from the same bar.
SimBarObject* SimScore::object (int id)
{
    auto h = homes.find (id);
    if (h == homes.end())
        return nullptr;
    auto* objects = barObjects (h->second.staffId, h->second.bar);
    if (objects == nullptr)
        return nullptr;
    // Scripts read many members of one object in turn, in bars that may hold thousands: the last
    // place found is tried first, so that reading every object of a bar stays linear.
    const int wanted = h->second.noteRestId != 0 ? h->second.noteRestId : id;
    // A reference into the index, so the place found below is remembered. It is only a hint: after
    // an edit shifts the bar, the id check fails and the search runs again.
    auto& slot = h->second.slot;
    if (slot < objects->size() && (*objects)[slot].id == wanted)
        return &(*objects)[slot];
    auto it = std::find_if (objects->begin(), objects->end(), [wanted] (auto& o) { return o.id == wanted; });
    if (it == objects->end())
        return nullptr;
    slot = static_cast<size_t> (it - objects->begin());
    return &*it;
}

SimNote* SimScore::note (int id)
{
    auto h = home (id);
    // A noteRestId of 0 marks the entry of a bar object, so the id is not a note's.
    if (! h || h->noteRestId == 0)
        return nullptr;
    auto* chord = object (id);
    if (chord == nullptr)
        return nullptr;
    auto it = std::find_if (chord->notes.begin(), chord->notes.end(), [id] (auto& n) { return n.id == id; });
    return it == chord->notes.end() ? nullptr : &*it;
}

// Overwrites existing entries and leaves the totals alone, so reindexFrom() can run it again over
// objects that were counted when they were inserted.
void SimScore::index (int staffId, int bar, SimBarObject& object)
{
    homes[object.id] = { staffId, bar, 0 };
    for (auto& n : object.notes)
        homes[n.id] = { staffId, bar, object.id };
}

// Undoes both the counting and the indexing of an insertion. It must run while the object still
// has its notes, since they decide whether it counts as a rest and how many notes to subtract.
void SimScore::unindex (const SimBarObject& object)
{
    heldObjects -= object.isRest() ? 0 : 1;
    heldNotes -= object.notes.size();
    homes.erase (object.id);
    for (auto& n : object.notes)
        homes.erase (n.id);
}

static bool filedBefore (const SimBarObject& a, const SimBarObject& b)
{
    // Position, then voice, then insertion (ids grow with insertion).
    if (a.position != b.position)
        return a.position < b.position;
    if (a.voice != b.voice)
        return a.voice < b.voice;
    return a.id < b.id;
}

static void sortChord (SimBarObject& chord)
{
    // Notes of equal pitch keep the order in which they came.
    std::stable_sort (chord.notes.begin(), chord.notes.end(), [] (auto& a, auto& b) { return a.pitch < b.pitch; });
}

namespace
{
// Below the limit the plain size is returned with the rests in it. That is enough for the caller,
// which only asks whether the limit is reached, and it spares a count on each insertion.
size_t objectsBesideRests (const std::vector<SimBarObject>& bar)
{
    // Most bars hold far fewer than their budget, rests and all.
    if (bar.size() < SimScore::maxObjectsPerBar)
        return bar.size();
    return static_cast<size_t> (std::count_if (bar.begin(), bar.end(), [] (auto& o) { return ! o.isRest(); }));
}
} // namespace

// Names the first budget the object would break. Rests pass freely, so refilling a bar cannot be
// refused for want of room. Reaching the note limit exactly is allowed: with room for two more
// notes, a chord of two fits and one of three does not.
SimScore::Budget SimScore::budgetPassedBy (const std::vector<SimBarObject>& bar, const SimBarObject& object) const
{
    if (object.isRest())
        return Budget::none;
    if (object.notes.size() > maxNotesPerChord)
        return Budget::notesPerChord;
    if (heldNotes + object.notes.size() > maxNotes)
        return Budget::notes;
    if (heldObjects >= maxObjects)
        return Budget::objects;
    return objectsBesideRests (bar) >= maxObjectsPerBar ? Budget::objectsPerBar : Budget::none;
}

juce::String SimScore::describe (Budget budget)
{
    const auto most = [] (size_t n, const char* what) { return juce::String (static_cast<juce::uint64> (n)) + " " + what; };
    switch (budget)
    {
        case Budget::objects: return "the score holds " + most (maxObjects, "objects (rests aside), the most a score holds");
        case Budget::objectsPerBar: return "the bar holds " + most (maxObjectsPerBar, "objects (rests aside), the most one bar of a staff holds");
        case Budget::notes: return "the score holds " + most (maxNotes, "notes, the most a score holds");
        case Budget::notesPerChord: return "a chord holds at most " + most (maxNotesPerChord, "notes");
        case Budget::none: break;
    }
    return {};
}

// Returns the new id, or 0 with the score unchanged when the place does not exist or a budget is
// used up. It does not adjust the rests around the new object; refillRests() does that and itself
// inserts through here.
int SimScore::insert (int staffId, int bar, SimBarObject object)
{
    auto* objects = barObjects (staffId, bar);
    if (objects == nullptr || budgetPassedBy (*objects, object) != Budget::none)
        return 0;
    musicChanged();
    heldObjects += object.isRest() ? 0 : 1;
    heldNotes += object.notes.size();
    // Rests are exempt, so those filled in while a part is in view keep showing in the score too.
    if (currentPart != 0 && ! object.isRest())
        object.showInScore = false;
    object.id = nextId++;
    // Numbered before sorting, so within a chord the ids follow the order given, not the pitch.
    for (auto& n : object.notes)
        n.id = nextId++;
    sortChord (object);
    // The new id is the highest so far, so among objects of the same position and voice this one
    // lands last. The search relies on the bar being in this order already.
    auto at = std::upper_bound (objects->begin(), objects->end(), object, filedBefore);
    auto placed = objects->insert (at, std::move (object));
    index (staffId, bar, *placed);
    return placed->id;
}

// Returns the new note's id, or 0 when the target is no note-rest or a budget is used up. Adding
// to a rest raises both totals by one; adding to a chord that already has notes raises only the
// note total.
int SimScore::addNoteToChord (int noteRestId, SimNote note)
{
    auto* chord = object (noteRestId);
    if (chord == nullptr || ! chord->isNoteRest() || heldNotes >= maxNotes || chord->notes.size() >= maxNotesPerChord)
        return 0;
    auto h = *home (noteRestId);
    // A rest given a note becomes an object the budgets count.
    if (chord->isRest())
    {
        // The rest itself would pass the check for free, so a note-rest with the one note is tried
        // in its place.
        SimBarObject noteRest;
        noteRest.type = "NoteRest";
        noteRest.notes.push_back (note);
        if (budgetPassedBy (*barObjects (h.staffId, h.bar), noteRest) != Budget::none)
            return 0;
        ++heldObjects;
    }
    musicChanged();
    ++heldNotes;
    note.id = nextId++;
    const auto id = note.id;
    chord->notes.push_back (std::move (note));
    sortChord (*chord);
    if (chord->type == "BarRest")
        chord->type = "NoteRest";
    homes[id] = { h.staffId, h.bar, noteRestId };
    return id;
}

void SimScore::remove (int id)
{
    // A copy, because the entry is erased below while its staff and bar are still needed.
    auto h = home (id);
    if (! h)
        return;
    auto* objects = barObjects (h->staffId, h->bar);
    auto* target = object (id);
    if (objects == nullptr || target == nullptr)
        return;
    musicChanged();
    // Read now, because erasing the object leaves the target pointer unusable.
    const int voice = target->voice;
    const bool affectsRests = target->isNoteRest() || target->type == "Tuplet";
    // Removing a note leaves its chord in place. When the last note goes, the chord turns into a
    // rest and leaves the object total; the refill at the end then decides whether that rest fits.
    if (h->noteRestId != 0)
    {
        std::erase_if (target->notes, [id] (auto& n) { return n.id == id; });
        homes.erase (id);
        --heldNotes;
        heldObjects -= target->notes.empty() ? 1 : 0;
    }
    else
    {
        unindex (*target);
        // The value -1 stands for no tuplet here, so the loop below releases members only when a
        // tuplet itself was removed.
        const auto tupletId = target->type == "Tuplet" ? id : -1;
        objects->erase (objects->begin() + (target - objects->data()));
        for (auto& o : *objects)
            if (o.tupletId == tupletId)
                o.tupletId = 0;
    }
    if (affectsRests)
        refillRests (h->staffId, h->bar, voice);
}

// Compares the rests the voice should have with those it has: matching ones stay, the others go,
// and what is still wanted is inserted. Notes and other voices are not touched. The system staff
// holds no rests and is passed over.
void SimScore::refillRests (int staffId, int bar, int voice)
{
    auto* objects = barObjects (staffId, bar);
    if (objects == nullptr || staffId == systemStaff.id)
        return;
    auto wanted = RestFiller::restsFor (*objects, voice, barLength (bar));
    // Rests that still fit keep their ids, so references to them stay valid.
    for (auto it = objects->begin(); it != objects->end();)
    {
        if (it->voice == voice && it->isRest())
        {
            auto match = std::find_if (wanted.begin(), wanted.end(), [&] (auto& r)
            { return r.position == it->position && r.duration == it->duration && r.barRest == (it->type == "BarRest"); });
            if (match != wanted.end())
            {
                it->tupletId = match->tupletId;
                // Each wanted rest is used up by one match, so a second identical rest in the bar
                // finds none and is removed.
                wanted.erase (match);
                ++it;
                continue;
            }
            unindex (*it);
            it = objects->erase (it);
        }
        else
            ++it;
    }
    for (auto& r : wanted)
    {
        SimBarObject rest;
        rest.type = r.barRest ? "BarRest" : "NoteRest";
        rest.position = r.position;
        rest.duration = r.duration;
        rest.voice = voice;
        rest.tupletId = r.tupletId;
        insert (staffId, bar, std::move (rest));
    }
}

// Shortening cuts content: from 1024 to 768 ticks, an object at 768 is removed and a note at 512
// lasting 512 is cut to 256. Lengthening moves nothing and lets the refill work out the rests
// anew. An unknown bar or a length below 1 changes nothing.
void SimScore::setBarLength (int bar, int length)
{
    if (bar < 1 || bar > barCount() || length < 1)
        return;
    barLengths[static_cast<size_t> (bar - 1)] = length;
    musicChanged();
    for (auto staffId : staffIds())
    {
        auto* objects = barObjects (staffId, bar);
        for (auto it = objects->begin(); it != objects->end();)
        {
            if (it->position >= length)
            {
                unindex (*it);
                it = objects->erase (it);
                continue;
            }
            // Only note-rests and tuplets are cut to fit; lines and other objects keep their
            // duration. A position of -1 is measured as 0.
            if (it->isNoteRest() || it->type == "Tuplet")
                it->duration = std::min (it->duration, length - std::max (0, it->position));
            ++it;
        }
        for (int voice = 1; voice <= 4; ++voice)
            refillRests (staffId, bar, voice);
    }
}

// Sums the lengths of the bars before this one: with bars of 1024 ticks, bar 3 starts at 2048. A
// bar past the end gives the length of the whole score.
long long SimScore::barStartTicks (int bar) const
{
    long long ticks = 0;
    for (int b = 1; b < bar && b <= barCount(); ++b)
        ticks += barLengths[static_cast<size_t> (b - 1)];
    return ticks;
}

// The way back from barStartTicks(). With bars of 1024 ticks, 1023 is still in bar 1 and 1024
// gives bar 2, position 0. Negative ticks give the start of bar 1, and ticks past the end give the
// end of the last bar; a score without bars gives bar 1, position 0.
std::pair<int, int> SimScore::barAndPosition (long long ticks) const
{
    long long start = 0;
    for (int bar = 1; bar <= barCount(); ++bar)
    {
        const int length = barLengths[static_cast<size_t> (bar - 1)];
        if (ticks < start + length)
            return { bar, static_cast<int> (std::max (0LL, ticks - start)) };
        start += length;
    }
    return { std::max (1, barCount()), barLength (barCount()) };
}

int SimScore::addHitPoint (double timeMs, const juce::String& label)
{
    hitPoints.push_back ({ nextId++, std::max (0.0, timeMs), label });
    sortHitPoints();
    // The id handed out two lines up; sorting may have moved the hit point, so it cannot be read
    // from the back of the list.
    return nextId - 1;
}

SimHitPoint* SimScore::hitPoint (int id)
{
    auto it = std::find_if (hitPoints.begin(), hitPoints.end(), [id] (auto& h) { return h.id == id; });
    return it == hitPoints.end() ? nullptr : &*it;
}

void SimScore::sortHitPoints()
{
    std::stable_sort (hitPoints.begin(), hitPoints.end(), [] (auto& a, auto& b) { return a.timeMs < b.timeMs; });
}

// Ids play no part in the comparison of staves, objects and hit points, so two loads of the same
// music can compare equal. Selection, playback line and file name are left to operator==.
bool SimScore::sameContent (const SimScore& o) const
{
    return title == o.title && otherInformation == o.otherInformation && info == o.info
        && barLengths == o.barLengths
        && systemStaff == o.systemStaff && staves == o.staves && hitPoints == o.hitPoints && barFormats == o.barFormats
        && layoutSettings == o.layoutSettings && partsByNumber() == o.partsByNumber();
}

// Staff ids differ between loads, so parts are made comparable by turning them into staff numbers.
std::vector<std::tuple<juce::String, bool, std::vector<int>>> SimScore::partsByNumber() const
{
    std::vector<std::tuple<juce::String, bool, std::vector<int>>> result;
    for (auto& p : parts)
    {
        std::vector<int> numbers;
        for (auto id : p.staffIds)
            numbers.push_back (staffNumber (id));
        result.emplace_back (p.name, p.scoreSubset, numbers);
    }
    return result;
}

namespace
{
// Needs two staves already found equal in content: bars, objects and notes of the second are read
// at the first one's indexes without a check of their own.
bool sameIds (const SimStaff& a, const SimStaff& b)
{
    if (a.id != b.id)
        return false;
    for (size_t bar = 0; bar < a.bars.size(); ++bar)
        for (size_t i = 0; i < a.bars[bar].objects.size(); ++i)
        {
            auto& x = a.bars[bar].objects[i];
            auto& y = b.bars[bar].objects[i];
            if (x.id != y.id || ! std::equal (x.notes.begin(), x.notes.end(), y.notes.begin(), [] (auto& m, auto& n) { return m.id == n.id; }))
                return false;
        }
    return true;
}

template <typename Item>
bool sameIds (const std::vector<Item>& a, const std::vector<Item>& b)
{
    return std::equal (a.begin(), a.end(), b.begin(), b.end(), [] (auto& x, auto& y) { return x.id == y.id; });
}
} // namespace

// Stricter than sameContent(): ids, id counters, revisions and the part in view must match as
// well. Selection, playback line and file name are not looked at.
bool SimScore::sameState (const SimScore& o) const
{
    // sameContent first: it makes the walks below line up item for item.
    if (! sameContent (o) || nextId != o.nextId || nextPartId != o.nextPartId || currentPart != o.currentPart
        || musicRevision != o.musicRevision || formatRevision != o.formatRevision || ! sameIds (hitPoints, o.hitPoints)
        || ! sameIds (layoutSettings.barlineGroups, o.layoutSettings.barlineGroups) || ! sameIds (parts, o.parts)
        || ! sameIds (systemStaff, o.systemStaff))
        return false;
    for (size_t i = 0; i < staves.size(); ++i)
        if (! sameIds (staves[i], o.staves[i]))
            return false;
    return std::equal (parts.begin(), parts.end(), o.parts.begin(), [] (auto& x, auto& y) { return x.staffIds == y.staffIds; });
}

// Takes everything from the snapshot except where the user is: file name, both selections,
// playback line and redraw setting. The revisions and the part in view come from the snapshot too.
// A selection may then name ids the restored score lacks; SelectionQuery skips those.
void SimScore::restoreContent (const SimScore& snapshot)
{
    // A tuple of copies, since a tuple of references would see the values overwritten by the
    // assignment.
    auto kept = std::tuple (fileName, selection, storedSelection, playbackBar, playbackPos, redraw);
    *this = snapshot;
    std::tie (fileName, selection, storedSelection, playbackBar, playbackPos, redraw) = kept;
}

std::vector<int> SimScore::staffIds() const
{
    std::vector<int> ids { systemStaff.id };
    for (auto& s : staves)
        ids.push_back (s.id);
    return ids;
}

const SimBarFormat& SimScore::barFormat (int bar) const
{
    // Static so that the returned reference stays valid for bars without a stored format.
    static const SimBarFormat plain;
    return bar >= 1 && bar <= static_cast<int> (barFormats.size()) ? barFormats[static_cast<size_t> (bar - 1)] : plain;
}

SimBarFormat* SimScore::editBarFormat (int bar)
{
    // The list may be shorter than the score, so it is brought to one entry per bar before a
    // pointer into it is given out.
    barFormats.resize (barLengths.size());
    return bar >= 1 && bar <= barCount() ? &barFormats[static_cast<size_t> (bar - 1)] : nullptr;
}

// Needed once bars have shifted, as the homes of later objects still name the old bar numbers. The
// totals stay as they are.
void SimScore::reindexFrom (int bar)
{
    for (auto staffId : staffIds())
        for (int b = std::max (1, bar); b <= barCount(); ++b)
            for (auto& o : *barObjects (staffId, b))
                index (staffId, b, o);
}

namespace
{
/** A bar number after bars first..last went: later bars move up, deleted ones land on `first`. */
int barAfterDeletion (int bar, int first, int last) { return bar > last ? bar - (last - first + 1) : std::min (bar, first); }

// Deleting bars 3 to 5 turns a passage over 4 to 8 into 3 to 5, starting at position 0, and one
// over 2 to 4 into bar 2 alone, up to its end. A passage wholly inside the deleted bars ends up
// with its last bar before its first and is cleared.
void followDeletion (SimSelection& sel, int first, int last, int barsLeft)
{
    if (! sel.passage)
        return;
    const bool startGone = sel.firstBar >= first && sel.firstBar <= last;
    const bool endGone = sel.lastBar >= first && sel.lastBar <= last;
    const int newFirst = barAfterDeletion (sel.firstBar, first, last);
    const int newLast = endGone ? first - 1 : barAfterDeletion (sel.lastBar, first, last);
    if (newLast < newFirst || newFirst > barsLeft)
    {
        sel = {};
        return;
    }
    sel.firstBar = newFirst;
    sel.lastBar = newLast;
    sel.startPos = startGone ? 0 : sel.startPos;
    sel.endPos = endGone ? -1 : sel.endPos;
}

// Bars inserted inside a passage widen it and bars at its start push it along: with two new bars,
// a passage over 2 to 4 becomes 2 to 6 when they go before bar 3, and 4 to 6 when they go before
// bar 2.
void followInsertion (SimSelection& sel, int count, int before)
{
    if (! sel.passage)
        return;
    sel.firstBar += sel.firstBar >= before ? count : 0;
    sel.lastBar += sel.lastBar >= before ? count : 0;
}
} // namespace

void SimScore::forgetFirstBarStarts()
{
    // Bar 1 starts the first page whatever the file's layout said of the bar now first.
    if (! barFormats.empty())
        barFormats.front().startsSystem = barFormats.front().startsPage = false;
}

bool SimScore::insertBars (int count, int before, int length)
{
    // The room left is compared by subtraction, so a huge count cannot overflow a sum. One past
    // the last bar is a valid place and appends.
    if (count < 1 || count > maxBars - barCount() || before < 1 || before > barCount() + 1 || length < 1)
        return false;
    const auto at = static_cast<size_t> (before - 1);
    barLengths.insert (barLengths.begin() + static_cast<long> (at), static_cast<size_t> (count), length);
    // The lengths have already grown, so the new count is taken off again: the formats need one
    // entry per old bar before the insertion point is valid.
    barFormats.resize (barLengths.size() - static_cast<size_t> (count));
    barFormats.insert (barFormats.begin() + static_cast<long> (at), static_cast<size_t> (count), SimBarFormat {});
    systemStaff.bars.insert (systemStaff.bars.begin() + static_cast<long> (at), static_cast<size_t> (count), SimBar {});
    for (auto& staff : staves)
        staff.bars.insert (staff.bars.begin() + static_cast<long> (at), static_cast<size_t> (count), SimBar {});
    // Must come before the refill, which looks bars up by their new numbers. The new bars are
    // still empty, so indexing starts behind them.
    reindexFrom (before + count);
    forgetFirstBarStarts();
    for (auto& staff : staves)
        for (int bar = before; bar < before + count; ++bar)
            refillRests (staff.id, bar, 1);
    followInsertion (selection, count, before);
    followInsertion (storedSelection, count, before);
    playbackBar += playbackBar >= before ? count : 0;
    musicChanged();
    formatChanged();
    return true;
}

bool SimScore::deleteBars (int first, int last)
{
    // At least one bar has to remain, so deleting the whole score is refused.
    if (first < 1 || last < first || last > barCount() || last - first + 1 >= barCount())
        return false;
    // Half-open and 0-based: bars 3 to 5 become the range from 2 up to, not including, 5.
    const auto from = static_cast<long> (first - 1), to = static_cast<long> (last);
    for (auto staffId : staffIds())
    {
        auto& bars = staffById (staffId)->bars;
        for (auto b = from; b < to; ++b)
            for (auto& o : bars[static_cast<size_t> (b)].objects)
                unindex (o);
        bars.erase (bars.begin() + from, bars.begin() + to);
    }
    barLengths.erase (barLengths.begin() + from, barLengths.begin() + to);
    // The lengths are already shortened, so the deleted count is added back to get one format per
    // old bar before erasing.
    barFormats.resize (barLengths.size() + static_cast<size_t> (to - from));
    barFormats.erase (barFormats.begin() + from, barFormats.begin() + to);
    reindexFrom (first);
    forgetFirstBarStarts();
    for (auto* sel : { &selection, &storedSelection })
    {
        // Works because the deleted objects have left the index by now; an item without a home was
        // in a deleted bar.
        std::erase_if (sel->items, [this] (int id) { return ! home (id).has_value(); });
        followDeletion (*sel, first, last, barCount());
    }
    // Has to be worked out before the playback bar is renumbered on the next line.
    const bool lineGone = playbackBar >= first && playbackBar <= last;
    // When the last bars go, the renumbered bar can lie past the end: deleting 4 to 5 of five bars
    // puts a line in bar 5 on 4, which is then held to 3.
    playbackBar = std::min (barAfterDeletion (playbackBar, first, last), barCount());
    playbackPos = lineGone ? 0 : playbackPos;
    musicChanged();
    formatChanged();
    return true;
}

// Adds what the user sees and has selected to the content. Revisions and id counters are left out;
// sameState() compares those.
bool SimScore::operator== (const SimScore& o) const
{
    return sameContent (o) && fileName == o.fileName && redraw == o.redraw && selection == o.selection && storedSelection == o.storedSelection
        && playbackBar == o.playbackBar && playbackPos == o.playbackPos && currentPart == o.currentPart;
}
} // namespace hostsim
