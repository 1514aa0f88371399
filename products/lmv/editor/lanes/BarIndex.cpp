/*
 * Caches the score's bars as a vector in list order, with a map from id to position in it. Tree
 * callbacks only set the stale flag and the next accessor rebuilds both, so a burst of edits costs
 * one rebuild. The accessors are const but write the cache, so they must not run concurrently. An
 * Entry pointer from find holds only until the next rebuild.
 */
#include "products/lmv/editor/lanes/BarIndex.h"

#include "core/HostTicks.h"
#include "products/lmv/model/Bar.h"
#include "products/lmv/state/SaturatingInt.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
int BarIndex::beatTicksOf (const Bar& bar)
{
    const auto meter = bar.getMeter();
    const int ticks = meter ? meter->getTicksPerBeat() : 0;
    return ticks > 0 ? ticks : utils::ticksPerQuarter;
}

BarIndex::BarIndex (juce::ValueTree scoreTree) : score (std::move (scoreTree))
{
    // A listener on the score also hears changes in its descendants, so the bars need no listeners
    // of their own.
    score.addListener (this);
}

BarIndex::~BarIndex() { score.removeListener (this); }

const std::vector<BarIndex::Entry>& BarIndex::entries() const
{
    rebuildIfStale();
    return bars;
}

const BarIndex::Entry* BarIndex::find (int barId) const
{
    rebuildIfStale();
    const auto found = byId.find (barId);
    return found == byId.end() ? nullptr : &bars[found->second];
}

int BarIndex::totalLength() const
{
    rebuildIfStale();
    return total;
}

juce::uint32 BarIndex::version() const
{
    rebuildIfStale();
    return builtVersion;
}

void BarIndex::rebuildIfStale() const
{
    if (! stale)
        return;
    stale = false;
    ++builtVersion;
    bars.clear();
    byId.clear();
    // Summed in 64 bits so that a very long score is clamped at the end instead of overflowing on
    // the way.
    juce::int64 sum = 0;
    for (const auto& child : score.getChildWithName (sid::BARLIST))
    {
        const Bar bar (child);
        bars.push_back ({ bar.getId(), bar.getGlobalPos(), bar.getLength(), beatTicksOf (bar) });
        sum += bar.getLength();
        // A bar without an id stays in the list but cannot be found by id. try_emplace keeps the
        // earlier entry, so the first of several bars with the same id wins.
        if (child.hasProperty (sid::id))
            byId.try_emplace (bar.getId(), bars.size() - 1);
    }
    total = clampToInt (sum);
}

void BarIndex::markStaleIf (const juce::ValueTree& changed)
{
    if (changed.hasType (sid::BAR) || changed.hasType (sid::BARLIST) || changed == score)
        stale = true;
}

void BarIndex::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    if (tree.hasType (sid::BAR))
        stale = true;
}

void BarIndex::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) { markStaleIf (parent); }
void BarIndex::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) { markStaleIf (parent); }
void BarIndex::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int) { markStaleIf (parent); }
void BarIndex::valueTreeRedirected (juce::ValueTree&) { stale = true; }
} // namespace lmv
