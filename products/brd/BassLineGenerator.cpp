/*
 * Turns chord symbols into a bass line in several passes over one shared vector of slots. Chords
 * are collected, sorted, snapped to beats and thinned to one slot per beat. Each slot then gets
 * fixed beats (its bass note, and a jump if the gap is long enough) and free beats, which lead by
 * chord tones to the next slot's first note. The last pass writes the beats that have a pitch into
 * the staff. Each pass reads what earlier ones left in the slots, so their order in generate
 * matters.
 */
#include "products/brd/BassLineGenerator.h"

#include "products/brd/BrdIds.h"
#include "products/brd/BrdStaff.h"
#include "products/brd/ChordSuffixes.h"

#include <algorithm>
#include <cstdlib>

namespace brd
{
namespace
{
// Octave moves in 64-bit arithmetic, so that absurd host numbers cannot overflow.
long long floorMod12 (long long value)
{
    // A C++ remainder takes the sign of the dividend, so the second step is needed below zero: -1
    // % 12 is -1, plus 12 gives 11.
    return ((value % 12) + 12) % 12;
}

/** The lowest value >= m reached from p by adding whole octaves (p itself when already there). */
int raiseTo (long long p, long long m)
{
    // Adding 11 rounds the gap up to whole octaves: from 30 to at least 40 the gap is 10, 21 / 12
    // is 1, and the result is 42.
    return (int) (p >= m ? p : p + 12 * ((m - p + 11) / 12));
}

/** The highest value <= m reached from p by subtracting whole octaves. */
int lowerTo (long long p, long long m)
{
    return (int) (p <= m ? p : p - 12 * ((p - m + 11) / 12));
}

std::vector<int> pitchListOf (const juce::ValueTree& chord)
{
    return pitchListFromText (chord.getProperty (ids::pitchList).toString());
}

std::optional<int> pitchOf (const juce::ValueTree& note)
{
    // Only a missing note gives no pitch; a note without the pitch property reads as 0.
    if (! note.isValid())
        return std::nullopt;
    return (int) note.getProperty (ids::pitch);
}

BarPosition positionOf (const juce::ValueTree& note)
{
    return { note.getProperty (ids::barNumber), note.getProperty (ids::position) };
}

float weight (const juce::ValueTree& options, const juce::Identifier& id, float fallback)
{
    // The fallback stands in only for a missing property; a stored 0 stays 0.
    return (float) options.getProperty (id, fallback);
}

/** The pitch of the last beat before `end` that has one. */
std::optional<int> lastPitchBefore (const std::vector<BeatNote>& beats, size_t end)
{
    for (auto i = std::min (end, beats.size()); i-- > 0;)
        if (beats[i].pitch)
            return beats[i].pitch;
    return std::nullopt;
}
} // namespace

namespace
{
/** A fresh randomly seeded generator for every draw. */
float freshDraw()
{
    return juce::Random().nextFloat();
}
} // namespace

BassLineGenerator::BassLineGenerator (juce::ValueTree optionsTree) : options (std::move (optionsTree)), random (freshDraw)
{
}

void BassLineGenerator::setRange (int lowest, int highest)
{
    // Both ends belong to the range. It should span at least twelve pitches, so that each pitch
    // class has a place in it.
    lowestPitch = lowest;
    highestPitch = highest;
}

void BassLineGenerator::setRandomSource (RandomSource source)
{
    // Calling an empty std::function throws, so an empty source is replaced here, before a jump
    // can draw from it.
    random = source ? std::move (source) : RandomSource (freshDraw);
}

void BassLineGenerator::generate (juce::ValueTree scoreTree, juce::ValueTree staffTree)
{
    score = std::move (scoreTree);
    staff = std::move (staffTree);
    brdScore = BrdScore (score);
    brdStaff = BrdStaff (staff);
    slots.clear();

    buildChordSlots();
    for (auto& slot : slots)
        placeSlot (slot);
    // Needs the root notes placeSlot has just set, and must run before the gaps are measured,
    // since the later passes take the slot at the next index as the next chord.
    keepOneSlotPerBeat();
    for (size_t i = 0; i < slots.size(); ++i)
    {
        slots[i].ticksToNextChord = ticksToNextChord (i);
        splitBeats (slots[i]);
    }
    pairSlots();
    // The jump sets the last fixed beat, which the two passes after it need as the pitch the free
    // beats start from.
    chooseDirectionsAndJumps();
    setApproachNote();
    fillFreeBeats();
    emitNotes();
}

//==============================================================================
void BassLineGenerator::buildChordSlots()
{
    if (! staff.isValid())
        return;
    for (const auto& chord : brdStaff.allChords())
        slots.push_back ({ .chord = chord });
    // Carried chords are appended behind the staff's own, so this has to come before the sort.
    carryChordsIntoEmptyBars();

    // Stable, so of chords on one beat the host's last one takes it, and a selection always gives one line.
    std::stable_sort (slots.begin(), slots.end(), [] (const ChordSlot& a, const ChordSlot& b) {
        const auto key = [] (const ChordSlot& s) {
            return std::pair<int, int> { s.chord.getProperty (ids::barId), s.chord.getProperty (ids::pos) };
        };
        return key (a) < key (b);
    });
}

void BassLineGenerator::carryChordsIntoEmptyBars()
{
    if (! score.isValid() || ! staff.isValid())
        return;
    juce::ValueTree current;
    // With chords in bars 1 and 3 of four, bar 2 gets a copy of the last chord of bar 1, and bar 4
    // a copy of the last chord of bar 3.
    for (const auto& bar : score.getChildWithName (ids::BAR_LIST))
    {
        const int number = bar.getProperty (ids::barNumber);
        if (brdStaff.hasChordInBar (number))
        {
            current = brdStaff.lastChordOfBar (number);
            continue;
        }
        // Bars ahead of the first chord have nothing to carry and get no slot.
        if (! current.isValid())
            continue;
        // A new tree, because a ValueTree is a shared handle: setting the bar on current would
        // move the staff's own chord.
        juce::ValueTree carried (ids::CHORD);
        carried.setProperty (ids::barId, number, nullptr)
            .setProperty (ids::pos, 0, nullptr)
            .setProperty (ids::name, current.getProperty (ids::name, ""), nullptr)
            .setProperty (ids::pitchList, pitchListToText (pitchListOf (current)), nullptr)
            .setProperty (ids::chromaticBass, (int) current.getProperty (ids::chromaticBass, 0), nullptr)
            .setProperty (ids::diatonicBass, (int) current.getProperty (ids::diatonicBass, 0), nullptr)
            .setProperty (ids::diatonicRoot, (int) current.getProperty (ids::diatonicRoot, -1), nullptr)
            .setProperty (ids::chromaticRoot, (int) current.getProperty (ids::chromaticRoot, -1), nullptr)
            .setProperty (ids::suffixList,
                          suffixTextFromCodes (suffixCodesFromText (current.getProperty (ids::suffixList).toString())),
                          nullptr);
        slots.push_back ({ .chord = carried });
    }
}

void BassLineGenerator::placeSlot (ChordSlot& slot)
{
    if (! score.isValid())
        return;
    const long long p = (int) slot.chord.getProperty (ids::pos);
    // To the nearest beat; exactly half-way rounds up.
    const auto half = p + beatLength / 2;
    // Subtracts a remainder that is never negative, so positions below zero round the same way. If
    // a beat had 100 ticks, 149 would give 199 - 99 = 100, 150 would give 200, and -60 would give
    // -10 - 90 = -100.
    const auto rounded = half - (((half % beatLength) + beatLength) % beatLength);
    // A root outside the selection would stretch its neighbour's slot over beats that write nothing.
    const auto at = brdScore.clampToSelection (brdScore.normalizePosition (slot.chord.getProperty (ids::barId), clampToInt (rounded)));
    // The root note stays invalid here, which is the sign for keepOneSlotPerBeat to drop the slot.
    if (! brdScore.findBar (at.bar).isValid())
        return;
    // The pitch comes from the chord's bass, not from its chromaticRoot, and is folded into the
    // range, so all later steps start from a playable note.
    slot.rootNote = juce::ValueTree (ids::NOTE);
    slot.rootNote.setProperty (ids::barNumber, at.bar, nullptr)
        .setProperty (ids::position, at.ticks, nullptr)
        .setProperty (ids::duration, beatLength, nullptr)
        .setProperty (ids::pitch, foldIntoRange (slot.chord.getProperty (ids::chromaticBass)), nullptr);
}

void BassLineGenerator::keepOneSlotPerBeat()
{
    // A walking line plays one note per beat: of chord symbols that round onto one beat (or that
    // a later symbol's beat comes before) the last one takes it; slots outside the selection
    // write nothing. Walked backwards, so the kept roots rise strictly.
    std::vector<ChordSlot> kept;
    std::optional<long long> nextStart;
    for (auto i = slots.size(); i-- > 0;)
    {
        if (! slots[i].rootNote.isValid())
            continue;
        const auto start = (long long) brdScore.globalTicks (positionOf (slots[i].rootNote));
        // Starts of 0, 200 and 100 are read from the back: 100 is kept, 200 is dropped because it
        // is not before 100, and 0 is kept.
        if (nextStart && start >= *nextStart)
            continue;
        nextStart = start;
        kept.push_back (std::move (slots[i]));
    }
    std::reverse (kept.begin(), kept.end());
    slots = std::move (kept);
}

int BassLineGenerator::ticksToNextChord (size_t index) const
{
    // The last slot has no successor and gets 0, which splitBeats turns into a single beat on its
    // root note.
    if (! score.isValid() || ! slots[index].rootNote.isValid() || index + 1 >= slots.size()
        || ! slots[index + 1].rootNote.isValid())
        return 0;
    return brdScore.ticksBetween (positionOf (slots[index + 1].rootNote), positionOf (slots[index].rootNote));
}

void BassLineGenerator::splitBeats (ChordSlot& slot) const
{
    // A gap of one beat gives one fixed beat; two give one fixed and one free; three give two
    // fixed and one free; four give two of each. For a gap of 0 the signed subtraction yields -1,
    // which max lifts to 0.
    const auto beats = slot.ticksToNextChord / beatLength;
    slot.fixedBeats.assign (beats <= 2 ? 1 : 2, {});
    slot.fixedBeats.front().pitch = pitchOf (slot.rootNote);
    slot.freeBeats.assign ((size_t) std::max (0, beats - (int) slot.fixedBeats.size()), {});
}

void BassLineGenerator::pairSlots()
{
    // The candidates are tones of the earlier chord aimed at the later root, and are stored with
    // the earlier slot, whose last free beat will use them.
    for (size_t i = 1; i < slots.size(); ++i)
        if (const auto target = pitchOf (slots[i].rootNote))
            slots[i - 1].approachCandidates = approachCandidates (slots[i - 1].chord, *target);
}

void BassLineGenerator::chooseDirectionsAndJumps()
{
    for (size_t i = 0; i < slots.size(); ++i)
    {
        auto& slot = slots[i];
        // Up and down alternate by slot index, and slots too short for a jump count too. Only
        // slots with two fixed beats go on to chooseJump, which matters when a line is replayed
        // from a given random source.
        slot.descending = i % 2 == 1;
        if (slot.fixedBeats.size() == 2 && slot.rootNote.isValid())
            slot.fixedBeats[1].pitch = chooseJump (slot.rootNote, slot.chord, slot.descending);
    }
}

//==============================================================================
int BassLineGenerator::foldIntoRange (int p) const
{
    // In a range of twelve pitches or more the second step cannot undo the first: in 40 to 51, 30
    // is raised to 42 and 55 is lowered to 43.
    return lowerTo (raiseTo (p, lowestPitch), highestPitch);
}

int BassLineGenerator::foldBelow (int p, int ref) const
{
    // The first fold lands between ref - 12 and ref: for ref 40, 43 becomes 31 and 20 becomes 32.
    // The range has the last word, so with a lowest pitch of 35 that 31 ends up at 43, above ref.
    const auto value = p > ref ? lowerTo (p, ref) : raiseTo (p, (long long) ref - 12);
    return foldIntoRange (value);
}

int BassLineGenerator::foldAbove (int p, int ref) const
{
    // Mirrors foldBelow, landing between ref and ref + 12 before the range applies: for ref 40, 33
    // becomes 45 and 60 becomes 48.
    const auto value = p < ref ? raiseTo (p, ref) : lowerTo (p, (long long) ref + 12);
    return foldIntoRange (value);
}

int BassLineGenerator::jumpPitch (const juce::ValueTree& rootNote, const juce::ValueTree& chord, bool descending,
                                  int type) const
{
    const auto r = pitchOf (rootNote).value_or (0);
    const auto tones = pitchListOf (chord);
    switch (type)
    {
        case closest:
            // For tones 48, 52, 55, 58 and root 48, down takes the last tone, folded to 46, and up
            // takes the second, 52. Too few tones return the root itself, which chooseJump treats
            // as no jump.
            if (descending)
                return tones.empty() ? r : foldBelow (tones.back(), r);
            return tones.size() >= 2 ? foldAbove (tones[1], r) : r;
        case fifth:
            if (tones.size() < 3)
                return r;
            return descending ? foldBelow (tones[2], r) : foldAbove (tones[2], r);
        default:
            // Folding can bring the octave back onto the root: in 40 to 51, 45 + 12 = 57 returns
            // to 45.
            return foldIntoRange (descending ? r - 12 : r + 12);
    }
}

int BassLineGenerator::chooseJumpType() const
{
    const auto a = weight (options, ids::jumpToClosestWeight, defaultClosestWeight);
    const auto b = weight (options, ids::jumpToFifthWeight, defaultFifthWeight);
    const auto o = weight (options, ids::jumpToOctaveWeight, defaultOctaveWeight);
    const auto total = a + b + o;
    // Weights that add up to zero pick the closest tone without using up a draw.
    if (total == 0.0f)
        return closest;
    // The draw is scaled to the sum of the weights. With the defaults the sum is 2.5: below 0.5 is
    // closest, below 1.5 fifth, the rest octave, so a draw of 0.5 gives 1.25, a fifth.
    const auto x = total * random();
    return x < a ? closest : x < a + b ? fifth : octave;
}

int BassLineGenerator::chooseJump (const juce::ValueTree& rootNote, const juce::ValueTree& chord,
                                   bool descending) const
{
    const auto first = chooseJumpType();
    const auto root = pitchOf (rootNote).value_or (0);
    // The drawn type comes first, then the others in enum order. The root is repeated only when
    // all three types land on it.
    std::vector<int> order { first };
    for (int type = closest; type <= octave; ++type)
        if (type != first)
            order.push_back (type);
    for (const auto type : order)
        if (const auto p = jumpPitch (rootNote, chord, descending, type); p != root)
            return p;
    return root;
}

std::vector<int> BassLineGenerator::approachCandidates (const juce::ValueTree& chord, int target) const
{
    std::vector<int> result;
    std::optional<std::pair<int, long long>> nearest; // (pitch, distance)
    for (const auto v : pitchListOf (chord))
    {
        // Starts at the tone's lowest place in the range and climbs by octaves; on equal distance
        // the lower place stays.
        const auto e = raiseTo (floorMod12 (v), lowestPitch);
        auto best = e;
        for (long long x = (long long) e + 12; x <= highestPitch; x += 12)
            if (std::llabs (x - target) < std::llabs ((long long) best - target))
                best = (int) x;
        const auto d = std::llabs ((long long) best - target);
        // A tone that falls on the target itself is left out, so the approach always moves into
        // the next root.
        if (d == 0)
            continue;
        if (d <= 2)
            result.push_back (best);
        if (! nearest || d < nearest->second)
            nearest = { best, d };
    }
    // In the range 28 to 55 with target 41, tones 48, 52, 55, 58 come nearest at 36, 40, 43, 46,
    // so 40 and 43 qualify. Only when no tone is within two semitones does the single nearest one
    // step in.
    if (result.empty() && nearest)
        result.push_back (nearest->first);
    return result;
}

void BassLineGenerator::setApproachNote()
{
    for (size_t i = 0; i + 1 < slots.size(); ++i)
    {
        auto& slot = slots[i];
        if (slot.freeBeats.empty())
            continue;
        auto prev = lastPitchBefore (slot.freeBeats, slot.freeBeats.size() - 1);
        if (! prev)
            prev = slot.fixedBeats.back().pitch;
        // Without an approach note fillSlot leaves the slot's other free beats silent as well.
        if (! prev || slot.approachCandidates.empty())
            continue;
        // Of several candidates the last in the chord's tone order is taken.
        slot.freeBeats.back().pitch = slot.approachCandidates.back();
    }
}

void BassLineGenerator::fillFreeBeats()
{
    for (auto& slot : slots)
        fillSlot (slot);
}

void BassLineGenerator::fillSlot (ChordSlot& slot)
{
    auto& free = slot.freeBeats;
    if (free.empty() || ! free.back().pitch || ! slot.fixedBeats.back().pitch)
        return;
    const auto candidates = pitchListOf (slot.chord);
    // Backwards from the beat before the approach note, so each fill leads into the one after it.
    // The free beats before the one being filled are still silent, so the previous pitch is the
    // last fixed beat's; both neighbours are carried along, so a long slot fills in linear time.
    const auto prev = slot.fixedBeats.back().pitch;
    auto next = free.back().pitch;
    // Starts one beat before the approach note; with a single free beat the body never runs.
    for (auto d = free.size() - 1; d-- > 0;)
    {
        // Both neighbours are barred, so that a fill does not repeat the pitch beside it.
        std::vector<int> excluded;
        if (free[d + 1].pitch)
            excluded.push_back (*free[d + 1].pitch);
        const auto before = d == 0 ? slot.fixedBeats.back().pitch : free[d - 1].pitch;
        if (before)
            excluded.push_back (*before);

        // On 0 the beat stays silent and next keeps the nearest pitch already set after it.
        if (const auto p = chooseFillPitch (candidates, *prev, *next, excluded); p != 0)
        {
            free[d].pitch = p;
            next = p;
        }
    }
}

std::vector<int> BassLineGenerator::placementsInRange (int pitch) const
{
    std::vector<int> placements;
    // The lowest place of the pitch class in the range: with a lowest pitch of 28, 48 gives 28 + 8
    // = 36.
    const auto first = (long long) lowestPitch + floorMod12 ((long long) pitch - lowestPitch);
    for (auto x = first; x <= highestPitch; x += 12)
        placements.push_back ((int) x);
    return placements;
}

std::pair<int, int> BassLineGenerator::placeCandidate (int candidate, int prev, int next,
                                                       const std::vector<int>& excluded) const
{
    std::pair<int, int> best { 0, -1 };
    for (const auto x : placementsInRange (candidate))
    {
        if (std::find (excluded.begin(), excluded.end(), x) != excluded.end())
            continue;
        // Smaller means a smoother path: between 36 and 43, 40 scores 4 + 3 = 7 while 52 scores 16
        // + 9 = 25. On a tie the lower place stays.
        const auto score = std::abs (prev - x) + std::abs (next - x);
        if (best.second < 0 || score < best.second)
            best = { x, score };
    }
    return best;
}

int BassLineGenerator::chooseFillPitch (const std::vector<int>& candidates, int prev, int next,
                                        const std::vector<int>& excluded) const
{
    std::pair<int, int> best { 0, -1 };
    for (const auto candidate : candidates)
    {
        const auto placed = placeCandidate (candidate, prev, next, excluded);
        // A candidate that cannot be placed is passed over; it must not silence the beat.
        if (placed.second >= 0 && (best.second < 0 || placed.second < best.second))
            best = placed;
    }
    return best.first;
}

std::optional<Pitch> BassLineGenerator::spellNote (const juce::ValueTree& chord, int pitch) const
{
    const auto tones = buildChordPitches (chord);
    const auto tone = std::find_if (tones.begin(), tones.end(), [pitch] (const Pitch& t) {
        return floorMod12 (t.getMidiNumber()) == floorMod12 (pitch);
    });
    // A pitch outside the chord has no spelling to borrow; emitBeat then writes the note without
    // one.
    if (tone == tones.end())
        return std::nullopt;

    std::optional<Pitch> best;
    // Keeps the chord tone's spelling and tries it in each octave, comparing MIDI numbers, so the
    // search need not know in which octave a spelling such as Cb is counted.
    for (int octave = -1; octave <= 9; ++octave)
    {
        auto candidate = *tone;
        candidate.setOctave (octave);
        const auto midi = candidate.getMidiNumber();
        if (midi < 0 || midi > 127)
            continue;
        if (! best || std::abs (midi - pitch) < std::abs (best->getMidiNumber() - pitch))
            best = candidate;
    }
    return best;
}

//==============================================================================
void BassLineGenerator::emitNotes()
{
    if (! staff.isValid())
        return;
    // Runs even when there are no slots, so a staff without usable chords ends up empty.
    brdStaff.clearNotes();
    for (const auto& slot : slots)
    {
        if (! slot.rootNote.isValid())
            continue;
        auto at = positionOf (slot.rootNote);
        for (const auto* beats : { &slot.fixedBeats, &slot.freeBeats })
            for (const auto& beat : *beats)
            {
                if (beat.pitch)
                    emitBeat (at, *beat.pitch, slot.chord);
                // Silent beats advance the position too, so they leave a gap and later notes keep
                // their place.
                at = brdScore.normalizePosition (at.bar, at.ticks + beatLength);
            }
    }
}

void BassLineGenerator::emitBeat (BarPosition at, int pitch, const juce::ValueTree& chord)
{
    // Notes end at the bar line, and beats counted past the selection's last bar write
    // nothing: the host receives no note outside its bar.
    const int barLength = brdScore.findBar (at.bar).getProperty (ids::length);
    // A bar that was not found reads as length 0, so this also turns away positions in it.
    if (at.ticks >= barLength)
        return;
    juce::ValueTree note (ids::NOTE);
    note.setProperty (ids::barNumber, at.bar, nullptr)
        .setProperty (ids::position, at.ticks, nullptr)
        .setProperty (ids::pitch, pitch, nullptr)
        .setProperty (ids::duration, std::min (beatLength, barLength - at.ticks), nullptr);
    if (const auto spelled = spellNote (chord, pitch))
        note.setProperty (ids::diatonicPitch, spelled->getDiatonicNumber(), nullptr)
            .setProperty (ids::info, "StaffPitch:" + spelled->toString(), nullptr);
    // The note list is made on first use. No undo manager is passed, so none records these edits.
    brdStaff.staffBarFor (at.bar).getOrCreateChildWithName (ids::NOTE_LIST, nullptr).appendChild (note, nullptr);
}
} // namespace brd
