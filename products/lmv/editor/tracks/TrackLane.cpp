/*
 * Shows one track as a row and follows its value tree to decide which views are visible. The
 * constructor builds the views, starts listening and runs the track type and overlay updates once;
 * later property changes go through the same two updates. The overlay follows the staff's
 * metadata: velocity mode shows the velocity view, automation mode looks up a tab by controller
 * number, and anything else hides both. Layout places only visible overlays, so showing or hiding
 * one is followed by a new layout.
 */
#include "products/lmv/editor/tracks/TrackLane.h"

#include "products/lmv/curves/automation/AuTabSvc.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/model/ShowLaneMode.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

#include <cstdint>

namespace lmv
{
namespace
{
constexpr int laneModeVelocity = 1;
constexpr int laneModeAutomation = 2;

// A track without a staff gets an empty STAFF tree that belongs to no score, so the views that
// need a staff can still be constructed.
Staff staffOrDetached (const juce::ValueTree& track)
{
    if (auto staff = Track (track).getStaff())
        return *staff;
    return Staff (juce::ValueTree (sid::STAFF));
}

/** Controller numbers compare as signed 8-bit values, so pitch bend stored as 254 or -2 is one. */
bool sameController (std::uint8_t tabControl, int laneControl)
{
    return (std::int8_t) tabControl == (std::int8_t) laneControl;
}

// An empty maker gives a null view, which is why the overlay pointers are tested before use.
template <typename View, typename Maker, typename... Args>
std::unique_ptr<View> makeView (const Maker& maker, Args&&... args)
{
    return maker ? maker (std::forward<Args> (args)...) : nullptr;
}
} // namespace

// The views are built from the track member, so it must stay declared before them: members are
// initialised in declaration order, not in the order written here.
TrackLane::TrackLane (juce::ValueTree trackTree, ILumivar& product, LaneContext context, Tool* tool,
                      TrackStyleSvc& styles, const TrackViewFactory& views)
    : lumivar (product), track (std::move (trackTree)),
      pianoRoll (staffOrDetached (track), product, context, tool, styles),
      automation (makeView<TrackOverlayView> (views.automation, staffOrDetached (track), product, context)),
      velocity (makeView<TrackOverlayView> (views.velocity, staffOrDetached (track), product, context)),
      audio (views.audio ? views.audio (track, context, product.getMediaPeakCache(), tool) : nullptr)
{
    addAndMakeVisible (pianoRoll);
    // addChildComponent leaves a view's visibility alone, so the two updates below decide what is
    // shown.
    for (juce::Component* view : { (juce::Component*) automation.get(), (juce::Component*) velocity.get(),
                                   (juce::Component*) audio.get() })
        if (view != nullptr)
            addChildComponent (view);
    track.addListener (this);
    updateForTrackType();
    updateOverlayLanes();
}

TrackLane::~TrackLane()
{
    track.removeListener (this);
}

bool TrackLane::isAudio() const
{
    return Track (track).isAudio();
}

void TrackLane::updateForTrackType()
{
    const bool audioTrack = isAudio();
    pianoRoll.setVisible (! audioTrack);
    if (audio != nullptr)
        audio->setVisible (audioTrack);
    // The overlays are siblings of the piano roll, not its children, so hiding the roll does not
    // hide them.
    if (audioTrack)
        hideOverlays();
    resized();
}

void TrackLane::updateOverlayLanes()
{
    auto staff = Track (track).getStaff();
    if (! staff)
    {
        hideOverlays();
        return;
    }
    auto metaData = staff->getMetaData();
    const int mode = showLaneModeFromString (metaData[sid::showLane].toString());
    if (mode == laneModeVelocity)
    {
        // The other overlay is hidden first because both use the same rectangle and at most one
        // may show.
        hideOverlay (automation.get());
        showOverlay (velocity.get());
        return;
    }
    const auto* tab = mode == laneModeAutomation ? findTabForControl ((int) metaData[sid::automationLaneControl]) : nullptr;
    // Tab index 0 counts as no overlay, just like a controller without a tab or a missing
    // automation view.
    if (tab == nullptr || tab->index == 0 || automation == nullptr)
    {
        hideOverlays();
        return;
    }
    hideOverlay (velocity.get());
    // The tab is selected before the view is shown, so a hidden view appears with the right one.
    automation->showControl (tab->index);
    showOverlay (automation.get());
}

// The first match wins if several tabs have controller numbers that agree in their low eight bits.
const AuTabConfig* TrackLane::findTabForControl (int control) const
{
    const auto* tabs = lumivar.getAuTabSvc();
    if (tabs == nullptr)
        return nullptr;
    for (const auto& tab : tabs->getEntries())
        if (sameController (tab.controlId, control))
            return &tab;
    return nullptr;
}

std::optional<juce::ValueTree> TrackLane::findStaffMetaData() const
{
    if (auto staff = Track (track).getStaff())
        return staff->findMetaData();
    return std::nullopt;
}

// The stored mode, the tab's controller and the view's visibility must all agree. The last is the
// view's own flag, so it can be true while a parent is hidden.
bool TrackLane::isAutomationTabShown (int tabIndex) const
{
    const auto metaData = findStaffMetaData();
    if (! metaData || showLaneModeFromString ((*metaData)[sid::showLane].toString()) != laneModeAutomation)
        return false;
    const auto* tabs = lumivar.getAuTabSvc();
    if (tabs == nullptr)
        return false;
    for (const auto& tab : tabs->getEntries())
        if (tab.index == tabIndex)
            return sameController (tab.controlId, (int) (*metaData)[sid::automationLaneControl])
                   && automation != nullptr && automation->isVisible();
    return false;
}

void TrackLane::hideOverlay (TrackOverlayView* view)
{
    if (view != nullptr)
        view->setVisible (false);
    resized();
}

void TrackLane::hideOverlays()
{
    hideOverlay (automation.get());
    hideOverlay (velocity.get());
}

void TrackLane::showOverlay (TrackOverlayView* view)
{
    if (view == nullptr)
        return;
    // The view must be visible before the layout runs, since resized skips hidden overlays.
    view->setVisible (true);
    resized();
    view->toFront (false);
}

void TrackLane::resized()
{
    const auto bounds = getLocalBounds();
    if (isAudio())
    {
        if (audio != nullptr)
            audio->setBounds (bounds);
        return;
    }
    pianoRoll.setBounds (bounds);
    // A lane 300 wide and 121 high gives a half of 60, so the overlay starts at y 61 and is 280
    // wide.
    const int half = bounds.getHeight() / 2;
    const juce::Rectangle<int> overlay (bounds.getX(), bounds.getBottom() - half,
                                        std::max (0, bounds.getWidth() - overlayRightMargin), std::max (0, half));
    for (auto* view : { automation.get(), velocity.get() })
        if (view != nullptr && view->isVisible())
        {
            view->setBounds (overlay);
            // Raises the overlay above the roll without taking the keyboard focus.
            view->toFront (false);
        }
}

// JUCE also reports changes in nodes below the track to this listener. An audio lane ignores the
// overlay properties, which could otherwise bring an overlay up over its audio view.
void TrackLane::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == sid::trackType)
        updateForTrackType();
    else if ((property == sid::showLane || property == sid::automationLaneControl) && ! isAudio())
        updateOverlayLanes();
}
} // namespace lmv
