#include "products/lmv/editor/tracks/KeyEditorTrackViews.h"

#include "products/lmv/audio/lanes/AudioLane.h"
#include "products/lmv/curves/CurveLaneViews.h"

namespace lmv
{
TrackViewFactory makeKeyEditorTrackViews()
{
    TrackViewFactory views;
    addCurveLaneViews (views);
    views.audio = [] (juce::ValueTree track, LaneContext context, MediaPeakCache& peaks, Tool* tool) -> std::unique_ptr<TrackAudioView>
    {
        return std::make_unique<AudioLane> (std::move (track), std::move (context), &peaks, tool);
    };
    return views;
}
} // namespace lmv
