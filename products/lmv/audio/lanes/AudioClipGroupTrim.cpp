/*
 * Takes a snapshot of each selected clip's ticks and samples in begin, then turns the tick delta
 * passed to update into new edges, written straight to the clip trees. Since each update starts
 * from the snapshot, rounding errors don't add up while the edge moves back and forth. The items
 * vector holds the gesture: commit drops it and leaves the model as it is, cancel writes it back
 * first. Property writes here use no undo manager.
 */
#include "products/lmv/audio/lanes/AudioClipGroupTrim.h"

#include "products/lmv/audio/lanes/AudioClipSplit.h"
#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/model/MediaRegistry.h"
#include "products/lmv/model/SelectionSvc.h"
#include "products/lmv/state/SaturatingInt.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>
#include <cmath>

namespace lmv
{
namespace
{
juce::int64 clampTo (juce::int64 value, juce::int64 lower, juce::int64 upper)
{
    return value < lower ? lower : std::min (value, upper);
}
} // namespace

void AudioClipGroupTrim::begin (const SelectionSvc& selection, Edge edgeToMove, const MediaRegistry& registry)
{
    // A gesture still running is undone before the new snapshot, so its half-way values are not
    // taken as originals.
    cancel();
    edge = edgeToMove;
    selection.forEachSelectedClip ([&] (const AudioClip& audioClip, const Track&) {
        const auto& clip = audioClip.getTree();
        const int length = clip.getProperty (sid::lengthTicks, 0);
        if (! clip.hasProperty (sid::lengthTicks) || length <= 0)
            return;
        const auto offset = std::max ((juce::int64) clip.getProperty (sid::sourceOffsetSamples, 0), (juce::int64) 0);
        const auto stored = (juce::int64) clip.getProperty (sid::sourceLengthSamples, 0);
        const auto total = mediaLengthOf (clip, registry);
        // A stored length of 0 means the clip reaches to the medium's end: total 50000 and offset
        // 2000 give 48000.
        const auto source = stored > 0 ? stored : total - offset;
        if (source <= 0)
            return; // no source material to trim
        // The total is raised to the clip's own source end, so an unknown medium length (0) still
        // allows trimming but leaves no room to the right.
        items.push_back ({ clip, (int) clip[sid::startTicks], length, offset, source, stored,
                           std::max (total, offset + source), (double) source / length });
    });
}

AudioClipGroupTrim::Limits AudioClipGroupTrim::limitsOf (const Item& item) const
{
    // Limits are deltas from the original edge. With 50 samples per tick, offset 2000, start 100
    // and length 960, the left edge may move from -40 (2000 / 50) to 944. A clip already shorter
    // than the minimum can't shrink but may grow.
    const auto k = item.samplesPerTick;
    const auto shortest = std::min (item.origLength, minLengthTicks);
    if (edge == Edge::Start)
        // The left edge may reveal earlier material, but not before tick 0.
        return { -std::min ((juce::int64) std::floor ((double) item.origOffset / k), (juce::int64) item.origStart),
                 (juce::int64) item.origLength - shortest };
    // The right edge may reveal material up to the medium's end.
    return { (juce::int64) shortest - item.origLength,
             (juce::int64) std::floor ((double) (item.totalLength - item.sourceLength - item.origOffset) / k) };
}

void AudioClipGroupTrim::update (int deltaTicks, const SnapSettings& snap)
{
    if (items.empty())
        return;
    std::vector<Limits> limits;
    limits.reserve (items.size());
    Limits group = limitsOf (items.front());
    for (const auto& item : items)
    {
        limits.push_back (limitsOf (item));
        group.lower = std::max (group.lower, limits.back().lower);
        group.upper = std::min (group.upper, limits.back().upper);
    }
    // One delta for the whole group, inside every clip's limits; snapping then applies per clip.
    const auto delta = clampTo (deltaTicks, group.lower, group.upper);
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];
        const juce::int64 start = item.origStart, end = start + item.origLength;
        if (edge == Edge::Start)
        {
            // Snapping can carry the edge past this clip's own limit, so it is clamped again; at a
            // limit the edge may then lie off the grid.
            const auto s = clampTo (snap.snapDown (clampToInt (start + delta)), start + limits[i].lower, start + limits[i].upper);
            apply (item, (int) s, (int) (end - s));
        }
        else
        {
            const auto e = clampTo (snap.snapDown (clampToInt (end + delta)), end + limits[i].lower, end + limits[i].upper);
            apply (item, item.origStart, (int) (e - start));
        }
    }
}

void AudioClipGroupTrim::apply (const Item& item, int start, int length) const
{
    // Always from the values taken at the start, never from the previous update.
    const auto k = item.samplesPerTick;
    // Moving the left edge keeps start + length, so endMove is 0 and only the offset changes;
    // moving the right edge changes only the source end.
    const auto endMove = std::llround ((double) (start + length - item.origStart - item.origLength) * k);
    const auto end = std::min (item.totalLength, item.origOffset + item.sourceLength + endMove);
    auto offset = item.origOffset + std::llround ((double) (start - item.origStart) * k);
    // Leaves at least one sample whenever the source end is above 0, even if rounding pushes the
    // offset up to it.
    offset = offset < 0 ? 0 : std::min (offset, std::max (end - 1, (juce::int64) 0));
    auto clip = item.clip;
    clip.setProperty (sid::startTicks, start, nullptr);
    clip.setProperty (sid::lengthTicks, length, nullptr);
    clip.setProperty (sid::sourceOffsetSamples, offset, nullptr);
    clip.setProperty (sid::sourceLengthSamples, end - offset, nullptr);
}

void AudioClipGroupTrim::commit() { items.clear(); }

void AudioClipGroupTrim::cancel()
{
    for (auto& item : items)
    {
        item.clip.setProperty (sid::startTicks, item.origStart, nullptr);
        item.clip.setProperty (sid::lengthTicks, item.origLength, nullptr);
        item.clip.setProperty (sid::sourceOffsetSamples, item.origOffset, nullptr);
        // The stored value goes back, not the derived one, so a length of 0 stays 0.
        item.clip.setProperty (sid::sourceLengthSamples, item.storedSourceLength, nullptr);
    }
    items.clear();
}
} // namespace lmv
