#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** A view laid over the lower half of a staff's piano roll: the automation lane or the velocity
    lane. The track lane shows, hides and places it; the view keeps its own container in step. */
class TrackOverlayView : public virtual juce::Component
{
public:
    ~TrackOverlayView() override = default;

    /** Selects the automation tab of that index; views without tabs ignore it. */
    virtual void showControl (int tabIndex) { juce::ignoreUnused (tabIndex); }
};
} // namespace lmv
