#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
class SnapSettings;
class TrackAudioView;

/** The audio clip gestures that the piano-roll tool starts, feeds and ends on audio lanes: the
    group move of the selected clips, the trim of one edge of all selected clips, and the split.
    The tool selects the pressed clip first; the gestures act on the selection. */
class ClipGestures
{
public:
    enum class Edge { start = 0, end = 1 };

    virtual ~ClipGestures() = default;

    virtual void beginTrim (Edge edge) = 0;
    virtual void updateTrim (int deltaTicks, const SnapSettings& snap) = 0;
    /** Keeps the trimmed values. */
    virtual void commitTrim() = 0;
    /** Puts back the values from before the trim. */
    virtual void cancelTrim() = 0;

    /** The track is the one whose lane was pressed. */
    virtual void beginDrag (const juce::ValueTree& track) = 0;
    /** laneUnderMouse is the audio lane under the mouse, or null. */
    virtual void updateDrag (int deltaTicks, const SnapSettings& snap, TrackAudioView* laneUnderMouse) = 0;
    virtual void commitDrag() = 0;
    /** Ends the move without changing the model. */
    virtual void cancelDrag() = 0;

    virtual bool canSplitAt (const juce::ValueTree& clip, int tick) const = 0;
    virtual void split (const juce::ValueTree& track, const juce::ValueTree& clip, int tick) = 0;
};
} // namespace lmv
