#pragma once

#include "products/lmv/audio/lanes/AudioClipGroupDrag.h"
#include "products/lmv/audio/lanes/AudioClipGroupTrim.h"
#include "products/lmv/editor/roll/ClipGestures.h"

namespace lmv
{
class ILumivar;
class MultiLaneSvc;

/** The clip gestures of the key editor's audio lanes, run for the piano-roll tool: the group
    move over every audio lane of the tracks area, the edge trim and the split, all on the
    product's selection and the score's media registry. */
class AudioClipGestures final : public ClipGestures
{
public:
    /** The lanes service and the product must outlive the gestures. */
    AudioClipGestures (MultiLaneSvc& lanes, ILumivar& lumivar);

    void beginTrim (Edge edge) override;
    void updateTrim (int deltaTicks, const SnapSettings& snap) override;
    void commitTrim() override { trim.commit(); }
    void cancelTrim() override { trim.cancel(); }

    void beginDrag (const juce::ValueTree& track) override;
    void updateDrag (int deltaTicks, const SnapSettings& snap, TrackAudioView* laneUnderMouse) override;
    void commitDrag() override { drag.commit(); }
    void cancelDrag() override { drag.cancel(); }

    bool canSplitAt (const juce::ValueTree& clip, int tick) const override;
    void split (const juce::ValueTree& track, const juce::ValueTree& clip, int tick) override;

private:
    ILumivar& lumivar;
    AudioClipGroupDrag drag;
    AudioClipGroupTrim trim;
};
} // namespace lmv
