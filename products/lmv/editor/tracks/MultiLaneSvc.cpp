/*
 * Reaches the track lanes through a weak pointer to their canvas. Each call looks the lanes up
 * again and does nothing, or returns an empty or fallback result, once the canvas is gone.
 * Rubber-band selection starts in canvas coordinates and is converted for each lane before its
 * clips or notes are selected.
 */
#include "products/lmv/editor/tracks/MultiLaneSvc.h"

#include "products/lmv/editor/tracks/TrackLanesArea.h"
#include "products/lmv/model/Track.h"

namespace lmv
{
MultiLaneSvc::MultiLaneSvc (TrackLanesArea* lanesArea, ILumivar* product) : lanes (lanesArea), lumivar (product) {}

TrackLanesArea* MultiLaneSvc::getLanesArea() const
{
    return lanes.getComponent();
}

juce::Point<float> MultiLaneSvc::getPositionInLanesArea (const juce::MouseEvent& e) const
{
    // Without a canvas the position stays relative to the component that received the event.
    return lanes != nullptr ? e.getEventRelativeTo (lanes).position : e.position;
}

void MultiLaneSvc::selectInRect (juce::Rectangle<float> area, bool additive, int trackKind)
{
    if (lanes == nullptr)
        return;
    for (auto& ref : lanes->getLaneRefs())
    {
        auto* lane = ref.getComponent();
        // Skips lanes deleted since the reference was taken, and lanes of the other kind. Any
        // trackKind other than audioTracks selects staff lanes.
        if (lane == nullptr || lane->isAudio() != (trackKind == audioTracks))
            continue;
        if (lane->isAudio())
        {
            // The view may be missing. The area is converted from the canvas's coordinates to the
            // view's own.
            if (auto* audio = lane->getAudioLane())
                audio->selectClipsInRect (audio->getLocalArea (lanes, area), additive);
        }
        else
            selectInStaffLane (*lane, area, additive);
    }
}

void MultiLaneSvc::selectInStaffLane (TrackLane& lane, juce::Rectangle<float> area, bool additive) const
{
    const auto staff = Track (lane.getTrackTree()).getStaff();
    if (! staff)
        return;
    auto* staffLane = lanes->findLane (staff->getTree());
    juce::Rectangle<float> inLane;
    if (staffLane != nullptr)
    {
        // Intersects the area with the lane and moves y to the lane's top. An area at x 10, y 90,
        // 50 wide and 60 high over a lane at x 0, y 100, 200 wide and 80 high gives { 10, 0, 50,
        // 50 }.
        const auto bounds = staffLane->getBounds().toFloat();
        const float left = std::max (area.getX(), bounds.getX());
        const float top = std::max (area.getY(), bounds.getY());
        const float right = std::min (area.getRight(), bounds.getRight());
        const float bottom = std::min (area.getBottom(), bounds.getBottom());
        // Equal edges pass, so a rectangle of zero width or height, as from a drag along one axis,
        // keeps its position.
        if (right >= left && bottom >= top)
            inLane = { left, top - bounds.getY(), right - left, bottom - top };
    }
    // Also called when the area misses the lane, with an empty rectangle at the origin, so each
    // staff lane's grid hears of the selection.
    lane.getRollPort().getGrid().selectNotesInRect (inLane, additive);
}

void MultiLaneSvc::repaintLanesArea()
{
    if (lanes != nullptr)
        lanes->repaint();
}

void MultiLaneSvc::repaintAllRollGrids()
{
    if (lanes == nullptr)
        return;
    lanes->forEachLane ([] (TrackLane& lane)
                        {
                            if (! lane.isAudio())
                                lane.getRollPort().getGrid().repaint();
                        });
}

void MultiLaneSvc::setHintsPainter (ToolCanvas::HintsPainter* painter)
{
    if (lanes != nullptr)
        lanes->setHintsPainter (painter);
}

TrackLane* MultiLaneSvc::findLane (const Staff& staff) const
{
    return lanes != nullptr ? lanes->findLane (staff.getTree()) : nullptr;
}

TrackAudioView* MultiLaneSvc::getAudioLaneAt (juce::Point<int> screenPos) const
{
    return lanes != nullptr ? lanes->getAudioLaneAt (screenPos) : nullptr;
}

std::vector<TrackAudioView*> MultiLaneSvc::getAudioLanes() const
{
    std::vector<TrackAudioView*> audio;
    if (lanes == nullptr)
        return audio;
    lanes->forEachLane ([&audio] (TrackLane& lane)
                        {
                            // Audio lanes without a view are left out, so callers get no null
                            // entries.
                            if (lane.isAudio() && lane.getAudioLane() != nullptr)
                                audio.push_back (lane.getAudioLane());
                        });
    return audio;
}
} // namespace lmv
