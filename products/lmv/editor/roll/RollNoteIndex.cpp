/*
 * Keeps flat copies of what a paint reads from the notes and finds the slots that touch a span of
 * ticks. A rebuild numbers the slots in paint order and sorts a second list by start. Looks are
 * filled by a separate call, which has to follow a rebuild before lookAt is used. Queries search
 * the start order but hand back slots in paint order.
 */
#include "products/lmv/editor/roll/RollNoteIndex.h"

#include "products/lmv/editor/roll/RollNote.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace lmv::roll
{
void RollNoteIndex::rebuild (const std::vector<LaneElem*>& elems, juce::uint32 barsVersion)
{
    const auto count = elems.size();
    inPaintOrder.resize (count);
    entries.resize (count);
    std::vector<juce::Range<juce::int64>> spans (count);
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* note = static_cast<RollNote*> (elems[i]); // the roll's only elements are its notes
        inPaintOrder[i] = note;
        spans[i] = note->getSpan();
        entries[i] = { note->startTick, note->length, note->getDrawnPitch() };
    }
    byStart.resize (count);
    std::iota (byStart.begin(), byStart.end(), 0);
    std::stable_sort (byStart.begin(), byStart.end(),
                      [&spans] (int a, int b) { return spans[(std::size_t) a].getStart() < spans[(std::size_t) b].getStart(); });
    starts.resize (count);
    ends.resize (count);
    reach.resize (count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto& span = spans[(std::size_t) byStart[i]];
        starts[i] = span.getStart();
        ends[i] = span.getEnd();
        // Never falls from one entry to the next, as the binary search in collect requires: ends
        // 100, 20, 40 give 100, 100, 100.
        reach[i] = i == 0 ? ends[i] : std::max (reach[i - 1], ends[i]);
    }
    marks.assign ((count + 63) / 64, 0);
    builtForBars = barsVersion;
    built = true;
    // Looks are stored by slot, and a slot may now stand for another note.
    looksRead = false;
    ++contentVersion;
}

void RollNoteIndex::refreshLooks (juce::uint32 looksVersion, juce::Colour trackColour)
{
    if (looksRead && looksReadAt == looksVersion && looksTrackColour == trackColour)
        return;
    looks.resize (inPaintOrder.size());
    for (std::size_t i = 0; i < inPaintOrder.size(); ++i)
        looks[i] = inPaintOrder[i]->getCrowdLook();
    looksReadAt = looksVersion;
    looksTrackColour = trackColour;
    looksRead = true;
    ++contentVersion;
}

void RollNoteIndex::collect (juce::int64 fromTick, juce::int64 toTick, std::vector<int>& out)
{
    out.clear();
    const auto first = (std::size_t) (std::lower_bound (reach.begin(), reach.end(), fromTick) - reach.begin());
    const auto last = (std::size_t) (std::upper_bound (starts.begin(), starts.end(), toTick) - starts.begin());
    std::fill (marks.begin(), marks.end(), 0);
    // The running maximum may come from an earlier note: with ends 100, 20, 40 and fromTick 50,
    // this test drops the last two.
    for (auto i = first; i < last; ++i)
        if (ends[i] >= fromTick)
            marks[(std::size_t) byStart[i] / 64] |= std::uint64_t { 1 } << (byStart[i] % 64);
    // Clearing the lowest set bit each turn gives rising slots; bit 6 of word 1 is slot 70.
    for (std::size_t word = 0; word < marks.size(); ++word)
        for (auto bits = marks[word]; bits != 0; bits &= bits - 1)
            out.push_back ((int) (word * 64) + std::countr_zero (bits));
}
} // namespace lmv::roll
