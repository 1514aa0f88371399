#pragma once

#include "products/lmv/audio/lanes/AudioLane.h"

#include <functional>
#include <vector>

namespace lmv
{
class SelectionSvc;
class SnapSettings;

/** Moves every selected clip of every audio track by one time offset and, together, by one offset
    in lanes. While it runs the model is unchanged: the lanes show ghosts of the moved clips and dim
    the originals; the move is applied on commit. Message thread only. */
class AudioClipGroupDrag
{
public:
    /** The key editor's audio lanes, in display order. */
    using LaneList = std::function<std::vector<AudioLane*>()>;

    struct Item
    {
        juce::ValueTree clip;
        juce::ValueTree track;
        int origLane = 0;
        int origStart = 0;
        int newStart = 0;
        int newLane = 0;
        juce::Component::SafePointer<AudioLane> previewLane;
    };

    explicit AudioClipGroupDrag (LaneList audioLanesOfEditor);
    ~AudioClipGroupDrag();

    void begin (const SelectionSvc& selection, const juce::ValueTree& pressedTrack);
    void update (int deltaTicks, const SnapSettings& snap, AudioLane* laneUnderMouse);
    void commit();
    void cancel();

    bool isRunning() const { return ! items.empty(); }
    const std::vector<Item>& getItems() const { return items; }
    int getLaneOffset() const { return laneOffset; }

private:
    /** The lane at the index, or null when the index is out of range or the lane is gone. */
    AudioLane* laneAt (int index) const;
    int indexOfLane (const std::function<bool (const AudioLane&)>& matches) const;
    /** Removes every ghost and dimming and hands back the items, leaving none. */
    std::vector<Item> takeItems();

    LaneList owner;
    std::vector<juce::Component::SafePointer<AudioLane>> lanes;
    std::vector<Item> items;
    int anchorLane = -1;
    int laneOffset = 0;
};
} // namespace lmv
