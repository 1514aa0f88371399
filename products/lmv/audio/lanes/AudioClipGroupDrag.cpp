/*
 * Moves the selected audio clips as a group, in time and across lanes. begin records each clip
 * with its start and lane, and update works out new ones from these originals, showing them only
 * as previews while the real clips are dimmed. The score is written in commit alone; cancel just
 * removes the previews. Lanes are addressed by their index in the list taken at begin, which stays
 * fixed for the whole drag.
 */
#include "products/lmv/audio/lanes/AudioClipGroupDrag.h"

#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/model/SelectionSvc.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>

namespace lmv
{
AudioClipGroupDrag::AudioClipGroupDrag (LaneList audioLanesOfEditor) : owner (std::move (audioLanesOfEditor)) {}

AudioClipGroupDrag::~AudioClipGroupDrag() { cancel(); }

// Gives null for an index outside the list and also for a lane deleted during the drag, so callers
// have to check.
AudioLane* AudioClipGroupDrag::laneAt (int index) const
{
    return index >= 0 && index < (int) lanes.size() ? lanes[(size_t) index].getComponent() : nullptr;
}

int AudioClipGroupDrag::indexOfLane (const std::function<bool (const AudioLane&)>& matches) const
{
    for (size_t i = 0; i < lanes.size(); ++i)
        if (auto* lane = lanes[i].getComponent(); lane != nullptr && matches (*lane))
            return (int) i;
    return -1;
}

void AudioClipGroupDrag::begin (const SelectionSvc& selection, const juce::ValueTree& pressedTrack)
{
    // An unfinished drag is undone first, while the old lane list still matches the indices in its
    // items.
    cancel();
    lanes.clear();
    if (owner)
        for (auto* lane : owner())
            lanes.emplace_back (lane);
    const auto laneOfTrack = [this] (const juce::ValueTree& track) {
        return indexOfLane ([&track] (const AudioLane& lane) { return lane.getTrack() == track; });
    };
    // This is -1 when the pressed track has no lane in the list; the group then moves in time
    // only.
    anchorLane = laneOfTrack (pressedTrack);
    laneOffset = 0;
    selection.forEachSelectedClip ([&] (const AudioClip& clip, const Track& track) {
        // Selected clips of tracks the editor shows no lane for stay where they are.
        if (const auto lane = laneOfTrack (track.getTree()); lane >= 0)
        {
            const int start = clip.getTree()[sid::startTicks];
            // The new start and lane begin equal to the originals, so a commit without any update
            // changes nothing.
            items.push_back ({ clip.getTree(), track.getTree(), lane, start, start, lane, nullptr });
        }
    });
}

void AudioClipGroupDrag::update (int deltaTicks, const SnapSettings& snap, AudioLane* laneUnderMouse)
{
    if (items.empty())
        return;
    // The whole group is limited by its outermost clips. With starts at 480 and 960, a move of
    // -600 becomes -480 and gives 0 and 480 before snapping.
    int earliest = items.front().origStart, lowest = items.front().origLane, highest = lowest;
    for (const auto& item : items)
    {
        earliest = std::min (earliest, item.origStart);
        lowest = std::min (lowest, item.origLane);
        highest = std::max (highest, item.origLane);
    }
    // No clip may start before tick 0, and no clip may leave the list of lanes.
    deltaTicks = std::max (deltaTicks, -earliest);
    // With 4 lanes, the anchor on lane 1 and clips on lanes 1 and 2, a mouse over lane 3 asks for
    // +2, but the clamp allows -1 to 1, so the group moves down by one. When the mouse is over no
    // known lane, the last offset stays.
    if (anchorLane >= 0 && laneUnderMouse != nullptr)
        if (const auto j = indexOfLane ([laneUnderMouse] (const AudioLane& lane) { return &lane == laneUnderMouse; }); j >= 0)
            laneOffset = std::clamp (j - anchorLane, -lowest, (int) lanes.size() - 1 - highest);

    for (auto& item : items)
    {
        // Each clip snaps by itself, so the distances between moved clips may change.
        item.newStart = std::max (snap.snapDown (item.origStart + deltaTicks), 0);
        item.newLane = item.origLane + laneOffset;
        auto* target = laneAt (item.newLane);
        // A clip that changes lanes must take its preview off the lane it leaves, or it would show
        // in both.
        if (item.previewLane != nullptr && item.previewLane.getComponent() != target)
            item.previewLane->removePreview (item.clip);
        if (target != nullptr)
            target->setPreview (item.clip, item.newStart);
        item.previewLane = target;
        if (auto* origin = laneAt (item.origLane))
            origin->setClipDimmed (item.clip, true);
    }
}

// Ends the drag for commit and cancel alike: previews go, the real clips are undimmed and the
// items are handed to the caller. A second call finds nothing, so a cancel after a commit has no
// effect.
std::vector<AudioClipGroupDrag::Item> AudioClipGroupDrag::takeItems()
{
    auto taken = std::move (items);
    items.clear();
    for (auto& item : taken)
    {
        if (item.previewLane != nullptr)
            item.previewLane->removePreview (item.clip);
        if (auto* origin = laneAt (item.origLane))
            origin->setClipDimmed (item.clip, false);
        item.previewLane = nullptr;
    }
    return taken;
}

void AudioClipGroupDrag::commit()
{
    for (auto& item : takeItems())
    {
        // A clip deleted or moved by someone else meanwhile is left alone.
        if (item.clip.getParent() != item.track)
            continue;
        if (item.newLane == item.origLane)
        {
            // The tree is left untouched when snapping brings the clip back to where it began.
            if (item.newStart != item.origStart)
                item.clip.setProperty (sid::startTicks, item.newStart, nullptr);
        }
        else if (auto* target = laneAt (item.newLane))
        {
            // A tree can have only one parent, so the clip leaves its old track first. Its start
            // is set before it is appended, so the new track receives it at its final position. If
            // the target lane has gone, the clip stays as it was.
            Track (item.track).removeClip (item.clip);
            item.clip.setProperty (sid::startTicks, item.newStart, nullptr);
            Track (target->getTrack()).appendClip (item.clip);
        }
    }
}

// The returned items are simply dropped, since update never changed the clips' trees.
void AudioClipGroupDrag::cancel() { takeItems(); }
} // namespace lmv
