/*
 * Adds, removes and reorders staves and whole instruments, and keeps what refers to staves by
 * number in step with them. Adjacent staves with the same instrument number count as one
 * instrument, and that grouping is worked out afresh from the staff list for each edit. An edit
 * checks its arguments first, records the staff ids in their current order, changes the staff
 * list, and then passes the recorded order to follow(), which renumbers barline groups and the
 * selection and sorts the parts. The order has to be recorded before the change, because old
 * numbers can only be turned back into staves through it.
 */
#include "hostsim/score/StaffStructure.h"

#include "hostsim/score/InstrumentTypes.h"

#include <algorithm>
#include <map>

namespace hostsim
{
namespace
{
/** An instrument: staves [first, first + count) by 0-based index. */
struct StaffRun
{
    size_t first = 0, count = 0;
};

// Only neighbours are compared, so instrument numbers 1, 1, 2 give the runs {0, 2} and {2, 1}. The
// runs hold indexes and go stale as soon as a staff is inserted, removed or moved.
std::vector<StaffRun> instrumentRunsOf (const SimScore& s)
{
    std::vector<StaffRun> runs;
    for (size_t i = 0; i < s.staves.size(); ++i)
        if (i > 0 && s.staves[i].instrument == s.staves[i - 1].instrument)
            ++runs.back().count;
        else
            runs.push_back ({ i, 1 });
    return runs;
}

// Gives runs.size() for an index in no run. Callers use the result as a subscript straight away,
// so they check the index against the staff count first.
size_t runHoldingStaff (const std::vector<StaffRun>& runs, size_t index)
{
    for (size_t r = 0; r < runs.size(); ++r)
        if (index >= runs[r].first && index < runs[r].first + runs[r].count)
            return r;
    return runs.size();
}

/** The instrument's first normal staff, or its first staff when it has none. */
const SimStaff& leadStaffOf (const SimScore& s, const StaffRun& run)
{
    for (size_t i = run.first; i < run.first + run.count; ++i)
        if (! s.staves[i].small)
            return s.staves[i];
    // A run starts with one staff and only grows, so this one exists.
    return s.staves[run.first];
}

// Gives the number of staves when no staff has the id; callers test for that.
size_t staffIndexOf (const SimScore& s, int staffId)
{
    auto it = std::find_if (s.staves.begin(), s.staves.end(), [staffId] (auto& st) { return st.id == staffId; });
    return static_cast<size_t> (it - s.staves.begin());
}

// Leaves the sound set to the caller; the id comes from insertStaff.
SimStaff staffOfType (const SimInstrumentType& type, int instrument, bool lower)
{
    SimStaff staff;
    staff.fullName = type.fullName;
    staff.shortName = type.shortName;
    staff.instrumentStyleId = type.styleId;
    staff.instrument = instrument;
    staff.category = type.category;
    staff.initialClef = lower ? type.lowerClef : type.clef;
    staff.chromaticTransposition = type.chromaticTransposition;
    staff.diatonicTransposition = type.diatonicTransposition;
    return staff;
}

void addInstrumentChangeAt (SimScore& s, int staffId, int bar, const juce::String& styleId)
{
    SimBarObject change;
    change.type = "InstrumentChange";
    change.styleId = styleId;
    s.insert (staffId, bar, std::move (change));
}

/** Group members as new staff numbers, cut into runs of consecutive staves. */
std::vector<std::pair<int, int>> consecutiveRuns (std::vector<int> numbers)
{
    // The numbers come in the old staff order with added staves at the end, so 1, 4, 2 must become
    // 1, 2, 4 before it is cut into (1, 2) and (4, 4). A repeated number would start a run of its
    // own.
    std::sort (numbers.begin(), numbers.end());
    std::vector<std::pair<int, int>> runs;
    for (auto n : numbers)
        if (! runs.empty() && n == runs.back().second + 1)
            runs.back().second = n;
        else
            runs.emplace_back (n, n);
    return runs;
}
} // namespace

std::vector<int> StaffStructure::staffOrder (const SimScore& score)
{
    std::vector<int> ids;
    for (auto& s : score.staves)
        ids.push_back (s.id);
    return ids;
}

// Old numbers become ids through `before`, and ids become new numbers through the score. Staves
// that are gone, and numbers outside the old order, give no positive number and drop out.
void StaffStructure::follow (SimScore& score, const std::vector<int>& before)
{
    auto numberNow = [&score] (int id) { return score.staffNumber (id); };
    auto idBefore = [&before] (int number) { return number >= 1 && number <= static_cast<int> (before.size()) ? before[static_cast<size_t> (number - 1)] : 0; };
    std::vector<int> added;
    for (auto& s : score.staves)
        if (std::find (before.begin(), before.end(), s.id) == before.end())
            added.push_back (s.id);

    auto& settings = score.layoutSettings;
    std::vector<SimBarlineGroup> groups;
    for (auto& g : settings.barlineGroups)
    {
        std::vector<int> numbers;
        for (int n = g.top; n <= g.bottom; ++n)
            if (const int now = numberNow (idBefore (n)); now > 0)
                numbers.push_back (now);
        // A group whose staves have all been removed disappears.
        if (numbers.empty())
            continue;
        const auto [low, high] = std::minmax_element (numbers.begin(), numbers.end());
        const int lowest = *low, highest = *high;
        // Strictly between: with a group on 1 and 2, a staff inserted between them makes it 1 to
        // 3, while one added just below stays outside.
        for (auto id : added) // a staff added inside a group joins it
            if (const int now = numberNow (id); now > lowest && now < highest)
                numbers.push_back (now);
        bool first = true;
        for (auto [top, bottom] : consecutiveRuns (numbers))
        {
            // A group can be split: if staff 4 moves above staff 3 of a group 1 to 3, its members
            // are now 1, 2 and 4. The upper piece keeps the id and the other gets a fresh one.
            groups.push_back ({ first ? g.id : settings.nextGroupId++, top, bottom });
            first = false;
        }
    }
    std::sort (groups.begin(), groups.end(), [] (auto& a, auto& b) { return a.top < b.top; });
    settings.barlineGroups = groups;

    auto& sel = score.selection;
    std::set<int> staves;
    for (auto n : sel.staves)
        if (const int now = numberNow (idBefore (n)); now > 0)
            staves.insert (now);
    sel.staves = staves;
    sel.items.erase (std::remove_if (sel.items.begin(), sel.items.end(), [&score] (int id) { return score.object (id) == nullptr; }),
                     sel.items.end());
    // A passage that has lost its last staff selects nothing, so the whole selection is reset.
    if (sel.passage && ! sel.system && sel.staves.empty())
        sel = {};
    // Parts refer to staves by id, so only their order can be out of date.
    for (auto& p : score.parts)
        std::sort (p.staffIds.begin(), p.staffIds.end(), [&] (int a, int b) { return numberNow (a) < numberNow (b); });
}

// Returns the id of the new top staff, or 0 with the score unchanged when the style is unknown or
// the staves would pass maxStaves.
int StaffStructure::createInstrument (SimScore& score, const juce::String& styleId, Place place)
{
    auto* type = InstrumentTypes::find (styleId);
    if (type == nullptr || static_cast<int> (score.staves.size()) + type->staves > maxStaves)
        return 0;
    const auto before = staffOrder (score);
    size_t at = place == Place::top ? 0 : score.staves.size();
    if (place == Place::scoreOrder)
        for (auto& run : instrumentRunsOf (score))
            if (InstrumentTypes::familyRank (leadStaffOf (score, run).instrumentStyleId) > type->familyRank)
            {
                at = run.first;
                break;
            }
    int instrument = 0;
    juce::String soundSet; // a new instrument plays through the score's sound set
    for (auto& s : score.staves)
    {
        // One above the highest number in use, so the new staves cannot merge with a neighbouring
        // instrument.
        instrument = std::max (instrument, s.instrument);
        soundSet = soundSet.isEmpty() ? s.soundSet : soundSet;
    }
    int topId = 0;
    for (int i = 0; i < type->staves; ++i)
    {
        auto staff = staffOfType (*type, instrument + 1, i > 0);
        staff.soundSet = soundSet;
        const int id = score.insertStaff (at + static_cast<size_t> (i), std::move (staff)).id;
        topId = topId == 0 ? id : topId;
    }
    follow (score, before);
    // Its staves' barlines are joined, unless it landed inside a group that took them in.
    const int top = score.staffNumber (topId), bottom = top + type->staves - 1;
    auto& groups = score.layoutSettings.barlineGroups;
    // Two ranges overlap when each starts no later than the other ends: new staves 2 to 3 meet a
    // group 1 to 4, but a new staff 3 does not meet a group 1 to 2. Inserting before the first
    // group with a greater top keeps the list sorted.
    if (std::none_of (groups.begin(), groups.end(), [&] (auto& g) { return g.top <= bottom && top <= g.bottom; }))
        groups.insert (std::find_if (groups.begin(), groups.end(), [top] (auto& g) { return g.top > top; }),
                       { score.layoutSettings.nextGroupId++, top, bottom });
    return topId;
}

// The new staff shares the instrument number and sits next to staffId, so it joins the same run.
// An ossia shows only from fromBar to toBar: in a ten-bar score with 3 to 5 it starts hidden,
// changes to the visible style at bar 3 and back to hidden at bar 6. At the score's first or last
// bar the matching change is not needed.
int StaffStructure::addStaff (SimScore& score, int staffId, bool below, bool ossia, int fromBar, int toBar)
{
    const auto index = staffIndexOf (score, staffId);
    const bool barsOk = ! ossia || (fromBar >= 1 && fromBar <= toBar && toBar <= score.barCount());
    if (index >= score.staves.size() || ! barsOk || static_cast<int> (score.staves.size()) >= maxStaves)
        return 0;
    const auto before = staffOrder (score);
    const auto runs = instrumentRunsOf (score);
    // A copy, since inserting into the staff list can invalidate references to its staves.
    auto staff = leadStaffOf (score, runs[runHoldingStaff (runs, index)]);
    staff.small = ossia;
    const auto shownStyle = staff.instrumentStyleId;
    if (ossia && fromBar > 1)
        staff.instrumentStyleId = InstrumentTypes::hiddenStyleId;
    const int id = score.insertStaff (index + (below ? 1 : 0), std::move (staff)).id;
    if (ossia && fromBar > 1)
        addInstrumentChangeAt (score, id, fromBar, shownStyle);
    if (ossia && toBar < score.barCount())
        addInstrumentChangeAt (score, id, toBar + 1, InstrumentTypes::hiddenStyleId);
    // The id is appended out of order here; follow() then sorts it into place.
    for (auto& p : score.parts)
        if (std::find (p.staffIds.begin(), p.staffIds.end(), staffId) != p.staffIds.end())
            p.staffIds.push_back (id);
    follow (score, before);
    return id;
}

// Returns how many staves went, 0 when none did. Deleting an instrument's only normal staff takes
// its small staves too, so one normal staff with one ossia gives 2.
int StaffStructure::deleteStaff (SimScore& score, int staffId)
{
    const auto index = staffIndexOf (score, staffId);
    if (index >= score.staves.size())
        return 0;
    const auto runs = instrumentRunsOf (score);
    const auto run = runs[runHoldingStaff (runs, index)];
    int normal = 0;
    for (size_t i = run.first; i < run.first + run.count; ++i)
        normal += score.staves[i].small ? 0 : 1;
    std::set<int> going { staffId };
    if (! score.staves[index].small && normal == 1)
        for (size_t i = run.first; i < run.first + run.count; ++i)
            going.insert (score.staves[i].id);
    const auto count = score.staves.size();
    // Counted from the score, since removeStaves can take more staves than it was given.
    return removeStaves (score, going) ? static_cast<int> (count - score.staves.size()) : 0;
}

// An instrument left without a normal staff goes entirely. Ids that no staff has are ignored.
bool StaffStructure::removeStaves (SimScore& score, const std::set<int>& staffIds)
{
    // Collected in full before anything is removed, because the runs' indexes would shift, and so
    // that a refusal leaves the score untouched.
    std::set<int> going;
    for (auto& run : instrumentRunsOf (score))
    {
        bool normalLeft = false;
        for (size_t i = run.first; i < run.first + run.count; ++i)
            normalLeft = normalLeft || (! score.staves[i].small && staffIds.count (score.staves[i].id) == 0);
        for (size_t i = run.first; i < run.first + run.count; ++i)
            if (staffIds.count (score.staves[i].id) > 0 || ! normalLeft)
                going.insert (score.staves[i].id);
    }
    // The score must keep at least one staff.
    if (going.size() >= score.staves.size())
        return false;
    const auto before = staffOrder (score);
    for (auto id : going)
        score.removeStaff (id);
    follow (score, before);
    return true;
}

// Takes 1-based staff numbers, with `last` cut to the staff count. Instruments move whole even if
// the range touches just one of their staves, and nothing happens when the block is already at
// that end.
void StaffStructure::moveInstruments (SimScore& score, int first, int last, bool up)
{
    const int count = static_cast<int> (score.staves.size());
    if (first < 1 || last < first || first > count)
        return;
    const auto runs = instrumentRunsOf (score);
    const auto firstRun = runHoldingStaff (runs, static_cast<size_t> (first - 1));
    const auto lastRun = runHoldingStaff (runs, static_cast<size_t> (std::min (last, count) - 1));
    if ((up && firstRun == 0) || (! up && lastRun + 1 >= runs.size()))
        return;
    const auto before = staffOrder (score);
    // The block and its neighbour swap places: a rotation of the neighbour past the block.
    const auto begin = score.staves.begin();
    const auto blockStart = begin + static_cast<long> (runs[firstRun].first);
    const auto blockEnd = begin + static_cast<long> (runs[lastRun].first + runs[lastRun].count);
    // With instruments of 1, 2 and 1 staves, moving the middle one up turns staves 1 2 3 4 into 2
    // 3 1 4, and moving it down gives 1 4 2 3.
    if (up)
        std::rotate (begin + static_cast<long> (runs[firstRun - 1].first), blockStart, blockEnd);
    else
        std::rotate (blockStart, blockEnd, blockEnd + static_cast<long> (runs[lastRun + 1].count));
    follow (score, before);
}
} // namespace hostsim
