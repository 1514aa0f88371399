/*
 * Owns the lanes in score order and finds them again from a model node or a screen position. A
 * rebuild carries lanes over by track key and builds new ones from the context, styles, view
 * makers and tool held here, so the tool must be set before the rebuild that is to use it. Placing
 * a lane is a separate step that needs the shared layout's rows.
 */
#include "products/lmv/editor/tracks/TrackLanesArea.h"

#include "products/lmv/editor/tracks/TrackKeys.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
const juce::Colour background (0xff333333);

juce::String keyOfLane (const TrackLane& lane)
{
    return Track (lane.getTrackTree()).getKey();
}
} // namespace

TrackLanesArea::TrackLanesArea (ILumivar& product, TrackLayout& sharedLayout, LaneContext laneContext,
                                TrackStyleSvc& trackStyles, TrackViewFactory viewFactory)
    : lumivar (&product), context (std::move (laneContext)), styles (trackStyles), layout (sharedLayout),
      views (std::move (viewFactory))
{
}

TrackLanesArea::~TrackLanesArea() = default;

void TrackLanesArea::rebuild (const Score& score, ILumivar& product)
{
    lumivar = &product;
    std::vector<std::unique_ptr<TrackLane>> rebuilt;
    for (const auto& track : collectTracks (score))
    {
        // The lane leaves the old list here, so a second track with the same key cannot be given
        // the same lane.
        auto lane = takeRowWithKey (lanes, Track (track).getKey(), keyOfLane);
        if (lane == nullptr)
        {
            lane = std::make_unique<TrackLane> (track, *lumivar, context, rollGridTool, styles, views);
            addAndMakeVisible (*lane);
            // The callback runs before the lane joins the list, so a search or visit started from
            // it does not reach this lane.
            if (onLaneCreated)
                onLaneCreated (*lane);
        }
        rebuilt.push_back (std::move (lane));
    }
    lanes = std::move (rebuilt); // lanes of tracks that left are destroyed here
}

void TrackLanesArea::forEachLane (const std::function<void (TrackLane&)>& visit)
{
    for (auto& lane : lanes)
        visit (*lane);
}

// Each reference turns null when its lane is destroyed, so a caller can keep the list across a
// rebuild.
std::vector<juce::Component::SafePointer<TrackLane>> TrackLanesArea::getLaneRefs() const
{
    std::vector<juce::Component::SafePointer<TrackLane>> refs;
    for (const auto& lane : lanes)
        refs.emplace_back (lane.get());
    return refs;
}

void TrackLanesArea::layoutLane (int index)
{
    if (index < 0 || index >= (int) lanes.size() || index >= (int) layout.rows.size())
        return;
    const auto& row = layout.rows[(size_t) index];
    lanes[(size_t) index]->setBounds (0, row.scrolledY, getWidth(), row.height);
}

// Tracks match by key and staves by id, not by tree identity; with duplicates the first lane wins.
TrackLane* TrackLanesArea::findLane (const juce::ValueTree& node) const
{
    if (node.hasType (sid::TRACK))
    {
        const auto key = Track (node).getKey();
        for (const auto& lane : lanes)
            if (keyOfLane (*lane) == key)
                return lane.get();
    }
    else if (node.hasType (sid::STAFF))
    {
        const int id = Staff (node).getId();
        for (const auto& lane : lanes)
            if (auto staff = Track (lane->getTrackTree()).getStaff(); staff && staff->getId() == id)
                return lane.get();
    }
    return nullptr;
}

TrackAudioView* TrackLanesArea::getAudioLaneAt (juce::Point<int> screenPos) const
{
    // A lane scrolled partly out of this area still has screen bounds there, so points outside the
    // area are rejected first.
    if (! getScreenBounds().contains (screenPos))
        return nullptr;
    // A staff lane can hold an audio view too, so the lane's kind is tested as well as the
    // pointer.
    for (const auto& lane : lanes)
        if (auto* audio = lane->getAudioLane(); audio != nullptr && lane->isAudio() && audio->isShowing()
                                                && lane->getScreenBounds().contains (screenPos))
            return audio;
    return nullptr;
}

void TrackLanesArea::paint (juce::Graphics& g)
{
    g.fillAll (background);
}
} // namespace lmv
