/*
 * Connects the piano-roll tool's clip gestures to the code that carries them out. Trim and drag
 * each keep their own state between begin, update and commit or cancel, while a split is done in
 * one call. The selection, score and media registry are fetched from the product at each use and
 * not stored, so a gesture works on what is current when it begins.
 */
#include "products/lmv/audio/lanes/AudioClipGestures.h"

#include "products/lmv/audio/lanes/AudioClipSplit.h"
#include "products/lmv/audio/media/Sidecar.h"
#include "products/lmv/editor/tracks/MultiLaneSvc.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/model/SelectionSvc.h"

namespace lmv
{
AudioClipGestures::AudioClipGestures (MultiLaneSvc& lanes, ILumivar& product)
    : lumivar (product),
      drag ([&lanes]
            {
                // The drag calls this at each begin, so it sees the lanes that exist at that
                // moment; views of another kind are left out.
                std::vector<AudioLane*> audioLanes;
                for (auto* view : lanes.getAudioLanes())
                    if (auto* lane = dynamic_cast<AudioLane*> (view))
                        audioLanes.push_back (lane);
                return audioLanes;
            })
{
}

void AudioClipGestures::beginTrim (Edge edge)
{
    trim.begin (*lumivar.getSelectionSvc(), edge == Edge::end ? AudioClipGroupTrim::Edge::End : AudioClipGroupTrim::Edge::Start,
                sidecar::boundRegistry (*lumivar.getScore()));
}

void AudioClipGestures::updateTrim (int deltaTicks, const SnapSettings& snap)
{
    trim.update (deltaTicks, snap);
}

void AudioClipGestures::beginDrag (const juce::ValueTree& track)
{
    drag.begin (*lumivar.getSelectionSvc(), track);
}

void AudioClipGestures::updateDrag (int deltaTicks, const SnapSettings& snap, TrackAudioView* laneUnderMouse)
{
    // With no lane under the mouse, or a view that is not an AudioLane, this passes null and the
    // drag keeps its last lane offset.
    drag.update (deltaTicks, snap, dynamic_cast<AudioLane*> (laneUnderMouse));
}

bool AudioClipGestures::canSplitAt (const juce::ValueTree& clip, int tick) const
{
    return canSplitAudioClipAt (clip, tick);
}

void AudioClipGestures::split (const juce::ValueTree& track, const juce::ValueTree& clip, int tick)
{
    splitAudioClip (track, clip, tick, sidecar::boundRegistry (*lumivar.getScore()));
}
} // namespace lmv
