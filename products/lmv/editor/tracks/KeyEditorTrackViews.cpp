/*
 * Supplies the functions that build the key editor's lanes, so that code using the factory needs
 * only the view interfaces and not the concrete lane classes. Automation and velocity lanes are
 * wrapped in a holder that makes them overlay views; the audio lane is returned as it is.
 */
#include "products/lmv/editor/tracks/KeyEditorTrackViews.h"

#include "products/lmv/audio/lanes/AudioLane.h"
#include "products/lmv/curves/automation/AutomationLane.h"
#include "products/lmv/curves/velocity/VelocityLane.h"

namespace lmv
{
namespace
{
/** An overlay lane of the track row, filling the overlay area it is given. */
template <typename Lane>
class OverlayHolder final : public TrackOverlayView
{
public:
    OverlayHolder (Staff staff, ILumivar& lumivar, LaneContext context) : lane (std::move (staff), lumivar, std::move (context))
    {
        addAndMakeVisible (lane);
    }

    void showControl (int tabIndex) override
    {
        // Decided at compile time: for other lane types the first branch is discarded, so they
        // need no getContainer(). Showing a control is then simply ignored.
        if constexpr (std::is_same_v<Lane, AutomationLane>)
            lane.getContainer().showControl (tabIndex);
        else
            juce::ignoreUnused (tabIndex);
    }

    // The lane has no size of its own and follows the holder's.
    void resized() override { lane.setBounds (getLocalBounds()); }

    Lane lane;
};
} // namespace

TrackViewFactory makeKeyEditorTrackViews()
{
    TrackViewFactory views;
    views.automation = [] (Staff staff, ILumivar& lumivar, LaneContext context)
    {
        return std::make_unique<OverlayHolder<AutomationLane>> (std::move (staff), lumivar, std::move (context));
    };
    views.velocity = [] (Staff staff, ILumivar& lumivar, LaneContext context)
    {
        return std::make_unique<OverlayHolder<VelocityLane>> (std::move (staff), lumivar, std::move (context));
    };
    views.audio = [] (juce::ValueTree track, LaneContext context, MediaPeakCache& peaks, Tool* tool)
    {
        return std::make_unique<AudioLane> (std::move (track), std::move (context), &peaks, tool);
    };
    return views;
}
} // namespace lmv
