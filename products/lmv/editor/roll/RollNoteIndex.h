#pragma once

#include "products/lmv/editor/roll/RollNote.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace lmv
{
class LaneElem;
}

namespace lmv::roll
{
/** The roll's notes by start tick, so that a paint visits only the notes that can reach the view
    rather than every note of the score. A running maximum of the ends, in start order, finds the
    first note that may still reach the view, so a long note starting far before it is not missed.
    Built in n log n when notes or bars changed, never per paint; the notes found come back in the
    lane's paint order, so overlapping notes stack as they always did. What a paint reads of every
    note in view (its ticks, pitch and crowd look) is kept here side by side, so that a view of
    thousands of notes does not visit each note's element. */
class RollNoteIndex
{
public:
    /** What places a note: its start and length in ticks and the pitch it is drawn at. */
    struct Entry
    {
        int start = 0, length = 0, pitch = 0;
    };

    /** Drops the index; the next use rebuilds it. */
    void invalidate() { built = false; }
    /** Whether the index holds the notes as they are with this version of the bars. */
    bool isBuiltFor (juce::uint32 barsVersion) const { return built && barsVersion == builtForBars; }
    /** Indexes the lane's elements, all of them notes, in their paint order. */
    void rebuild (const std::vector<LaneElem*>& elems, juce::uint32 barsVersion);
    /** Reads the notes' crowd looks again unless they were read at this version of the looks and
        with this track colour. */
    void refreshLooks (juce::uint32 looksVersion, juce::Colour trackColour);
    /** The slots (paint order) of the notes starting at or before toTick that last until fromTick
        or later, in paint order. */
    void collect (juce::int64 fromTick, juce::int64 toTick, std::vector<int>& out);
    /** Changes whenever the index is rebuilt or its looks are read again, so that what a paint
        derives from the index can be kept while this stays the same. */
    juce::uint32 version() const { return contentVersion; }

    RollNote& noteAt (int slot) const { return *inPaintOrder[(std::size_t) slot]; }
    const Entry& entryAt (int slot) const { return entries[(std::size_t) slot]; }
    const RollNote::CrowdLook& lookAt (int slot) const { return looks[(std::size_t) slot]; }

private:
    std::vector<RollNote*> inPaintOrder;
    std::vector<Entry> entries;
    std::vector<RollNote::CrowdLook> looks;
    /** Positions in paint order, sorted by start tick; the three arrays below follow this order. */
    std::vector<int> byStart;
    std::vector<juce::int64> starts, ends, reach;
    /** One bit per note in paint order, so the notes found come back in that order without sorting. */
    std::vector<std::uint64_t> marks;
    juce::uint32 builtForBars = 0, looksReadAt = 0, contentVersion = 0;
    juce::Colour looksTrackColour;
    bool built = false, looksRead = false;
};
} // namespace lmv::roll
