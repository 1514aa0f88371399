/*
 * Supplies the factory through which the tracks area creates its automation, velocity and audio
 * views without naming the lane classes. The two staff lanes share one wrapper template that fits
 * them to the overlay interface, while audio lanes are created directly.
 */
#include "products/lmv/editor/shell/KeyEditorTrackViews.h"

#include "products/lmv/audio/lanes/AudioLane.h"
#include "products/lmv/curves/automation/AutomationLane.h"
#include "products/lmv/curves/velocity/VelocityLane.h"

namespace lmv
{
namespace
{
/** A staff lane filling the overlay slot of its track row. */
template <typename StaffLane>
class OverlayLane final : public TrackOverlayView
{
public:
    OverlayLane (Staff staff, ILumivar& lumivar, LaneContext context) : lane (std::move (staff), lumivar, std::move (context))
    {
        addAndMakeVisible (lane);
    }

    void showControl (int tabIndex) override
    {
        // The branch is settled at compile time, so a velocity lane needs no such container and
        // ignores the tab index.
        if constexpr (std::is_same_v<StaffLane, AutomationLane>)
            lane.getContainer().showControl (tabIndex);
    }

    void resized() override { lane.setBounds (getLocalBounds()); }

private:
    StaffLane lane;
};

template <typename StaffLane>
TrackViewFactory::OverlayMaker overlayMaker()
{
    // The lambda captures nothing, so the maker can outlive this function, and the caller owns the
    // view it returns.
    return [] (Staff staff, ILumivar& lumivar, LaneContext context) -> std::unique_ptr<TrackOverlayView> {
        return std::make_unique<OverlayLane<StaffLane>> (std::move (staff), lumivar, std::move (context));
    };
}
} // namespace

TrackViewFactory makeKeyEditorTrackViews()
{
    TrackViewFactory views;
    views.automation = overlayMaker<AutomationLane>();
    views.velocity = overlayMaker<VelocityLane>();
    // The peak cache and the tool are handed on as plain pointers; the caller gains ownership of
    // the lane alone.
    views.audio = [] (juce::ValueTree track, LaneContext context, MediaPeakCache& peaks, Tool* tool) -> std::unique_ptr<TrackAudioView> {
        return std::make_unique<AudioLane> (std::move (track), std::move (context), &peaks, tool);
    };
    return views;
}
} // namespace lmv
