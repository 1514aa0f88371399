/*
 * Manages a score tree whose bars are ordered by id and store their global start, the sum of the
 * lengths before them. Position arithmetic uses those starts or walks from bar to bar, so a length
 * should change through setBarLength, which renumbers the starts from that bar on. The non-const
 * list getters create a missing child, while the find methods and const queries leave the tree as
 * it is. getOrCreateStaffBar ties both sides together by ensuring the staff and the bar exist
 * before asking for the staff bar.
 */
#include "products/lmv/model/Score.h"

#include "products/lmv/model/Bar.h"
#include "products/lmv/model/CurvePoint.h"
#include "products/lmv/model/IntPropertyComparator.h"
#include "products/lmv/model/Region.h"
#include "products/lmv/state/SaturatingInt.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>

namespace lmv
{
namespace
{
std::optional<juce::ValueTree> childIfAny (const juce::ValueTree& parent, const juce::Identifier& type)
{
    auto child = parent.getChildWithName (type);
    if (! child.isValid())
        return std::nullopt;
    return child;
}
} // namespace

void Score::clear()
{
    // The bar and track lists are emptied, not replaced, so handles on them stay attached to the
    // score.
    getBarList().removeAllChildren (nullptr);
    getTrackList().removeAllChildren (nullptr);
    getTempoCurve().clearPoints();
    getHitPointList().clear();
}

juce::ValueTree Score::getMetaData() { return tree.getOrCreateChildWithName (sid::SCORE_META_DATA, nullptr); }
std::optional<juce::ValueTree> Score::findMetaData() const { return childIfAny (tree, sid::SCORE_META_DATA); }
juce::ValueTree Score::getTrackList() { return tree.getOrCreateChildWithName (sid::TRACKLIST, nullptr); }
std::optional<juce::ValueTree> Score::findTrackList() const { return childIfAny (tree, sid::TRACKLIST); }
juce::ValueTree Score::getBarList() { return tree.getOrCreateChildWithName (sid::BARLIST, nullptr); }
std::optional<juce::ValueTree> Score::findBarList() const { return childIfAny (tree, sid::BARLIST); }
SoundSet Score::getSoundSet() { return SoundSet (tree.getOrCreateChildWithName (sid::SOUNDSET, nullptr)); }
TempoCurve Score::getTempoCurve() { return TempoCurve (tree.getOrCreateChildWithName (sid::CURVE, nullptr)); }
HitPointList Score::getHitPointList() { return HitPointList (tree.getOrCreateChildWithName (sid::HITPOINTLIST, nullptr)); }

Poser Score::getLastPoser() const
{
    // An absent property and a stored null position, written as empty text, both come back as
    // null.
    if (! tree.hasProperty (sid::lastPoser))
        return Poser::null();
    return Poser::fromString (tree[sid::lastPoser].toString());
}

void Score::setLastPoser (const Poser& poser)
{
    tree.setProperty (sid::lastPoser, poser.toString(), nullptr);
}

void Score::setActiveRegion (int barFrom, int barTo)
{
    Region region { Poser::null(), Poser::null() };
    // The -1 test keeps that value meaning no bar even if the list holds a bar with that id.
    if (const auto from = findBar (barFrom); barFrom != -1 && from.isValid())
        region.from = { barFrom, 0 };
    if (const auto to = findBar (barTo); barTo != -1 && to.isValid())
        region.to = { barTo, Bar (to).getLength() };
    tree.setProperty (sid::activeRegion, region.toString(), nullptr);
}

juce::ValueTree Score::findBar (int barId) const
{
    // The sorted lookup depends on the id order that getOrCreateBar keeps when inserting.
    return IntPropertyComparator::findSorted (tree.getChildWithName (sid::BARLIST), sid::id, barId);
}

juce::ValueTree Score::getOrCreateBar (int barId)
{
    if (auto existing = findBar (barId); existing.isValid())
        return existing;
    juce::ValueTree bar (sid::BAR);
    // The id must be set before insertion, because it decides the bar's place. Length and global
    // position are left to setBarLength.
    bar.setProperty (sid::id, barId, nullptr);
    auto list = getBarList();
    IntPropertyComparator::appendSorted (list, bar, sid::id);
    return bar;
}

void Score::setBarLength (int barId, int length)
{
    auto bar = findBar (barId);
    if (! bar.isValid())
        return;
    // The length goes in first because the renumbering reads it to place the bars that follow.
    bar.setProperty (sid::length, length, nullptr);
    updateGlobalPositions (bar);
}

void Score::updateGlobalPositions (const juce::ValueTree& fromBar)
{
    auto list = fromBar.getParent();
    const int start = list.indexOf (fromBar);
    int sum = 0;
    if (start > 0)
    {
        const Bar previous (list.getChild (start - 1));
        // Earlier starts are taken as stored, not recomputed: a previous bar at 1024 with length
        // 768 puts this one at 1792.
        sum = clampToInt ((juce::int64) previous.getGlobalPos() + previous.getLength());
    }
    for (int i = start; i < list.getNumChildren(); ++i)
    {
        auto bar = list.getChild (i);
        bar.setProperty (sid::globalPos, sum, nullptr);
        sum = clampToInt ((juce::int64) sum + Bar (bar).getLength());
    }
}

int Score::getTotalLength() const
{
    // Adds the lengths themselves, so the result does not depend on the stored global positions.
    juce::int64 total = 0;
    for (const auto& bar : tree.getChildWithName (sid::BARLIST))
        total += Bar (bar).getLength();
    return clampToInt (total);
}

Poser Score::getEndPoser() const
{
    const auto list = tree.getChildWithName (sid::BARLIST);
    if (list.getNumChildren() == 0)
        return Poser::null();
    const auto last = list.getChild (list.getNumChildren() - 1);
    // The end is an offset equal to the last bar's length, since no later bar exists to hold
    // offset 0.
    return { (int) last.getProperty (sid::id, -1), Bar (last).getLength() };
}

int Score::toGlobalTicks (int barId, int pos) const
{
    // A missing bar gives the same 0 as the score's start; toGlobalTicksIfBar tells the two apart.
    return toGlobalTicksIfBar (barId, pos).value_or (0);
}

std::optional<int> Score::toGlobalTicksIfBar (int barId, int pos) const
{
    const auto bar = findBar (barId);
    if (! bar.isValid())
        return std::nullopt;
    // The offset is not checked against the bar, so it may be negative or pass the bar's end.
    return clampToInt ((juce::int64) Bar (bar).getGlobalPos() + pos);
}

int Score::ticksBetween (const Poser& a, const Poser& b) const
{
    // Positive when a lies after b.
    return clampToInt ((juce::int64) toGlobalTicks (a.barId, a.pos) - toGlobalTicks (b.barId, b.pos));
}

std::optional<Poser> Score::toPoser (int globalTicks) const
{
    const auto list = findBarList();
    if (! list)
        return std::nullopt;
    juce::ValueTree passed;
    for (const auto& bar : *list)
    {
        // Needs ascending starts: with 0, 1024 and 1792, tick 1500 falls in the second bar at 476.
        // Ticks past the end stay in the last bar, with an offset beyond its length.
        if (Bar (bar).getGlobalPos() > globalTicks)
            break;
        passed = bar;
    }
    if (! passed.isValid())
        return std::nullopt;
    return Poser { (int) passed.getProperty (sid::id, -1), clampToInt ((juce::int64) globalTicks - Bar (passed).getGlobalPos()) };
}

juce::ValueTree Score::findBarWithOffset (int barId, int ticks, int& ticksInBar) const
{
    auto bar = findBar (barId);
    if (ticks < 0)
    {
        // A negative offset lies before this bar, so the walk begins at its predecessor: -100
        // before a bar of 1024 becomes 924 in it.
        for (bar = bar.getSibling (-1);; bar = bar.getSibling (-1))
        {
            if (! bar.isValid())
                break;
            ticks = clampToInt ((juce::int64) ticks + Bar (bar).getLength());
            if (ticks >= 0)
                break;
        }
    }
    else
    {
        for (; bar.isValid(); bar = bar.getSibling (1))
        {
            const int length = Bar (bar).getLength();
            // An offset equal to the length belongs to the next bar, so 1024 in a bar of 1024
            // becomes 0 there. In the last bar the same offset runs off the list and finds no bar.
            if (ticks < length)
                break;
            ticks = clampToInt ((juce::int64) ticks - length);
        }
    }
    // Also written when no bar is found, and then holds the ticks left over.
    ticksInBar = ticks;
    return bar;
}

std::optional<Poser> Score::normalizePoser (int barId, int ticks) const
{
    int ticksInBar = 0;
    const auto bar = findBarWithOffset (barId, ticks, ticksInBar);
    if (! bar.isValid())
        return std::nullopt;
    return Poser { Bar (bar).getId(), ticksInBar };
}

std::vector<Track> Score::getTracks() const
{
    std::vector<Track> tracks;
    // Without a track list the tree is invalid and has no children, so the result is empty.
    for (const auto& child : tree.getChildWithName (sid::TRACKLIST))
        if (child.hasType (sid::TRACK))
            tracks.emplace_back (child);
    return tracks;
}

std::vector<Staff> Score::getStaves() const
{
    std::vector<Staff> staves;
    for (const auto& track : getTracks())
        if (auto staff = track.getStaff())
            staves.push_back (std::move (*staff));
    return staves;
}

juce::ValueTree Score::findStaff (int staffId) const
{
    // The reader asks once per staff bar it reads, so this walk builds no list.
    for (const auto& child : tree.getChildWithName (sid::TRACKLIST))
        if (const auto staff = Track (child).getStaff(); staff && child.hasType (sid::TRACK) && staff->getId() == staffId)
            return staff->getTree();
    return {};
}

juce::ValueTree Score::getOrCreateStaff (int staffId)
{
    if (auto existing = findStaff (staffId); existing.isValid())
        return existing;
    juce::ValueTree staff (sid::STAFF);
    staff.setProperty (sid::id, staffId, nullptr);
    // New staves go at the end in order of arrival, unlike bars, which are placed by id.
    getTrackList().appendChild (Track::makeStaffTrack (Staff (staff)).getTree(), nullptr);
    return staff;
}

juce::ValueTree Score::addAudioTrack (const juce::String& name)
{
    auto track = Track::makeAudioTrack (name).getTree();
    getTrackList().appendChild (track, nullptr);
    return track;
}

StaffBar Score::getOrCreateStaffBar (int staffId, int barId)
{
    Staff staff (getOrCreateStaff (staffId));
    // The bar is needed first because its length and global position are passed on to the staff
    // bar.
    const Bar bar (getOrCreateBar (barId));
    return staff.getOrCreateStaffBar (barId, bar.getLength(), bar.getGlobalPos());
}

bool Score::hasAudioTracks() const
{
    const auto tracks = getTracks();
    return std::any_of (tracks.begin(), tracks.end(), [] (const Track& track) { return track.isAudio(); });
}

juce::String Score::getStaffNamesSummary() const
{
    juce::StringArray names;
    for (const auto& track : getTracks())
    {
        // Audio rows do not count towards the three names.
        if (track.isAudio())
            continue;
        names.add (track.getName());
        if (names.size() == 3)
            return names.joinIntoString (", ") + ", ...";
    }
    return names.joinIntoString (", ");
}

float Score::getTempoAt (const Poser& at)
{
    // The start of the score is the left end of the first ramp. Without bars there is none, and
    // the tempo is 0.
    auto prev = toPoser (0);
    if (! prev)
        return 0.0f;
    auto curve = getTempoCurve();
    // This level holds until an unmuted point is passed or a ramp begins.
    float tempo = (float) curve.getStartLevel();
    for (const auto& point : curve.getCore())
    {
        const CurvePoint cp (point);
        const auto p = cp.getPoser();
        const float val = (float) point.getProperty (sid::val, 0.0);
        // The negated test also stops at the first point when the requested position is null,
        // because the comparison is then unordered.
        if (! (p <= at))
        {
            // A muted point or another shape leaves the earlier tempo in force up to this point.
            if (! cp.isMuted() && point[sid::reachShape].toString() == "R")
            {
                const int span = ticksBetween (p, *prev);
                const int offset = ticksBetween (at, *prev);
                // Linear between the two points: from 100 to 140 over 1024 ticks, 256 ticks in
                // gives 110. The span test prevents a division by zero.
                if (offset != 0 && span != 0)
                    tempo += (val - tempo) * (float) offset / (float) span;
            }
            break;
        }
        // A muted point changes neither the tempo nor the start of the next ramp.
        if (cp.isMuted())
            continue;
        // Tempo and position move together, as they form the left end of the next ramp.
        tempo = val;
        prev = p;
    }
    return tempo;
}
} // namespace lmv
