#pragma once

#include "products/lmv/editor/tracks/TrackAudioView.h"
#include "products/lmv/editor/tracks/TrackOverlayView.h"
#include "products/lmv/model/LaneContext.h"
#include "products/lmv/model/Staff.h"

#include <functional>
#include <memory>

namespace lmv
{
class ILumivar;
class MediaPeakCache;
class Tool;

/** Makes the views of a track lane beside its piano roll. The key editor fills it with the
    automation, velocity and audio lanes; a view whose maker is empty is not built, and the lane
    then shows nothing in its place. */
struct TrackViewFactory
{
    using OverlayMaker = std::function<std::unique_ptr<TrackOverlayView> (Staff, ILumivar&, LaneContext)>;
    using AudioMaker = std::function<std::unique_ptr<TrackAudioView> (juce::ValueTree track, LaneContext,
                                                                      MediaPeakCache&, Tool* tool)>;

    OverlayMaker automation;
    OverlayMaker velocity;
    AudioMaker audio;
};
} // namespace lmv
