#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace lmv
{
class LaneElem;
}

namespace lmv::roll
{
class RollNote;

/** The roll's notes by start tick, so that a paint visits only the notes that can reach the view
    rather than every note of the score. A running maximum of the ends, in start order, finds the
    first note that may still reach the view, so a long note starting far before it is not missed.
    Built in n log n when notes or bars changed, never per paint; the notes found come back in the
    lane's paint order, so overlapping notes stack as they always did. */
class RollNoteIndex
{
public:
    /** Drops the index; the next use rebuilds it. */
    void invalidate() { built = false; }
    /** Whether the index holds the notes as they are with this version of the bars. */
    bool isBuiltFor (juce::uint32 barsVersion) const { return built && barsVersion == builtForBars; }
    /** Indexes the lane's elements, all of them notes, in their paint order. */
    void rebuild (const std::vector<LaneElem*>& elems, juce::uint32 barsVersion);
    /** The notes starting at or before toTick that last until fromTick or later, in paint order. */
    void collect (juce::int64 fromTick, juce::int64 toTick, std::vector<RollNote*>& out);

private:
    std::vector<RollNote*> inPaintOrder;
    /** Positions in paint order, sorted by start tick; the three arrays below follow this order. */
    std::vector<int> byStart;
    std::vector<juce::int64> starts, ends, reach;
    /** One bit per note in paint order, so the notes found come back in that order without sorting. */
    std::vector<std::uint64_t> marks;
    juce::uint32 builtForBars = 0;
    bool built = false;
};
} // namespace lmv::roll
