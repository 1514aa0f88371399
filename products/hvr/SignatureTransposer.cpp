/*
 * Turns the concert signature into the one a transposing staff must show. The concert accidentals
 * become one alteration per letter, and the sounding gaps between neighbouring letters are then
 * replayed from the staff's transposed starting note. What a written letter has over its natural
 * pitch is its accidental: an amount that one sign holds is recorded, any other is reported apart.
 * The records are sorted before the slots are created, because the sorted place becomes the slot's
 * number.
 */
#include "products/hvr/SignatureTransposer.h"

#include "products/hvr/HvrIds.h"
#include "products/hvr/HvrState.h"
#include "products/hvr/SignatureSlot.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace hvr
{
namespace
{
constexpr std::array<int, 7> sharpOrder { 3, 0, 4, 1, 5, 2, 6 };
constexpr std::array<int, 7> flatOrder { 6, 2, 5, 1, 4, 0, 3 };

int rankIn (const std::array<int, 7>& order, int pitchClass)
{
    return (int) (std::find (order.begin(), order.end(), pitchClass) - order.begin());
}

/** 0 for the sharp family, 1 for the flat family, 2 for naturals, once the leading family is known. */
int groupOf (AccidentalType type, bool sharpsFirst)
{
    if (type == Natural)
        return 2;
    return isSharpFamily (type) == sharpsFirst ? 0 : 1;
}

/** The records in the conventional order: the family that appears first in the concert signature
    leads, naturals last. */
void sortAccidentals (std::vector<TransposedAccidental>& records)
{
    int firstSharp = INT_MAX, firstFlat = INT_MAX;
    for (const auto& r : records)
    {
        if (isSharpFamily (r.type))
            firstSharp = std::min (firstSharp, r.orderKey);
        else if (isFlatFamily (r.type))
            firstFlat = std::min (firstFlat, r.orderKey);
    }
    // Both stay INT_MAX when no record comes from a concert accidental, as with an empty concert
    // signature; the sharps lead then.
    const bool sharpsFirst = firstSharp <= firstFlat;
    std::stable_sort (records.begin(), records.end(), [sharpsFirst] (const TransposedAccidental& a, const TransposedAccidental& b)
    {
        const int ga = groupOf (a.type, sharpsFirst), gb = groupOf (b.type, sharpsFirst);
        if (ga != gb)
            return ga < gb;
        if (a.type == Natural)
            return a.orderKey < b.orderKey;
        // Quarter tones rank with full ones by letter alone, so F quarter sharp (rank 0) stands
        // before C sharp (rank 1).
        const auto& order = isSharpFamily (a.type) ? sharpOrder : flatOrder;
        return rankIn (order, a.pitchClass) < rankIn (order, b.pitchClass);
    });
}

/** Flat, quarter flat, quarter sharp or sharp hold it exactly. */
bool isWritable (double alteration)
{
    return std::abs (alteration) == 0.5 || std::abs (alteration) == 1.0;
}
} // namespace

int ScalePitch::naturalSemitones (int diatonic)
{
    static constexpr int natural[7] = { 0, 2, 4, 5, 7, 9, 11 };
    return natural[pitchClassOf (diatonic)] + 12 * octaveOf (diatonic);
}

ScalePitch ScalePitch::fromSemitones (int diatonic, double semitones)
{
    return { diatonic, semitones - naturalSemitones (diatonic) };
}

AccidentalType nearestAccidental (double alteration)
{
    double best = 0.0, distance = std::abs (alteration);
    // Only a strictly smaller distance replaces the best so far, so a tie stays with zero or the
    // earlier candidate: 0.25 gives Natural, 0.75 QuarterSharp and -0.75 Flat.
    for (const double candidate : { -1.0, -0.5, 0.0, 0.5, 1.0 })
        if (std::abs (alteration - candidate) < distance)
        {
            best = candidate;
            distance = std::abs (alteration - candidate);
        }
    if (best == 1.0)
        return Sharp;
    if (best == -1.0)
        return Flat;
    if (best == 0.5)
        return QuarterSharp;
    return best == -0.5 ? QuarterFlat : Natural;
}

juce::ValueTree layoutSignatureForStaff (const juce::ValueTree& concertSignature, int diatonicTransposition, int chromaticTransposition,
                                         std::vector<UnwritableAccidental>* unwritable)
{
    std::array<double, 7> alteration {};
    std::array<int, 7> first;
    first.fill (INT_MAX);
    const auto concertSlots = concertSignature.getChildWithName (ids::SLOT_LIST);
    for (int i = 0; i < concertSlots.getNumChildren(); ++i)
    {
        const SignatureSlot slot (concertSlots.getChild (i));
        const int p = slot.getPitchClass();
        // When a letter occurs twice, its last slot sets the alteration but its first slot sets
        // the order key.
        alteration[(size_t) p] = milliSemitoneOffset (slot.getType()) / 1000.0;
        if (first[(size_t) p] == INT_MAX)
            first[(size_t) p] = i;
    }

    // Semitones from each concert letter to the next, C (7) up to B (13): 2 from C to D, but 1
    // once D is flat.
    std::array<double, 6> step {};
    for (int n = 0; n < 6; ++n)
        step[(size_t) n] = ScalePitch { 8 + n, alteration[(size_t) n + 1] }.semitones() - ScalePitch { 7 + n, alteration[(size_t) n] }.semitones();

    std::vector<TransposedAccidental> records;
    // With transpositions of -1 and -2, an empty signature starts at diatonic 8 and 14 semitones,
    // a plain D. Two steps of 2 lead to diatonic 10 at 18, one above its natural 17, hence F
    // sharp.
    auto written = ScalePitch::fromSemitones (7 - diatonicTransposition, 12 - chromaticTransposition + alteration[0]);
    for (int n = 0; n < 7; ++n)
    {
        if (n > 0)
            written = ScalePitch::fromSemitones (written.diatonic + 1, written.semitones() + step[(size_t) n - 1]);
        if (written.alteration == 0.0)
            continue;
        if (! isWritable (written.alteration))
        {
            if (unwritable != nullptr)
                unwritable->push_back ({ pitchClassOf (written.diatonic), written.alteration });
            // The letter left out keeps its true pitch in written, so the next one is still
            // measured from the right place.
            continue;
        }
        records.push_back ({ pitchClassOf (written.diatonic), nearestAccidental (written.alteration), first[(size_t) n] });
    }
    sortAccidentals (records);

    juce::ValueTree signature (ids::SIGNATURE);
    auto list = slotListOf (signature);
    for (size_t i = 0; i < records.size(); ++i)
        list.appendChild (SignatureSlot::create ((int) i, records[i].type, records[i].pitchClass).getTree(), nullptr);
    return signature;
}
} // namespace hvr
