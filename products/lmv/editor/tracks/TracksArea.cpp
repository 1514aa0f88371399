/*
 * Turns the score's track list into rows of one shared layout and keeps headers and lanes aligned
 * on them. A rebuild makes lanes and headers but places nothing; updateLayout then works out a
 * height for each track, computes the layout and positions both columns from it. Changes to height
 * and scroll properties are passed on through onLayoutChanged, and the rows move only when
 * updateLayout runs again.
 */
#include "products/lmv/editor/tracks/TracksArea.h"

#include "products/lmv/editor/tracks/TrackKeys.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

#include <cmath>

namespace lmv
{
namespace
{
/** The fixed height of a track's row, or none when the row shares the free height. Reads only. */
std::optional<int> fixedHeightOf (const Track& track)
{
    if (track.isAudio())
    {
        // A missing property reads as 0 and so counts as not fixed.
        const int fixed = track.getTree()[sid::fixedHeight];
        return fixed > 0 ? std::optional<int> (fixed) : std::nullopt;
    }
    const auto staff = track.getStaff();
    const auto metaData = staff ? staff->findMetaData() : std::nullopt;
    if (! metaData || (*metaData)[sid::keyEditorHeightMode].toString() != "Fixed")
        return std::nullopt;
    return (int) (*metaData)[sid::keyEditorFixedHeight];
}

bool movesRows (const juce::Identifier& property)
{
    return property == sid::pianoRollScrollY || property == sid::keyEditorHeightMode
           || property == sid::keyEditorFixedHeight || property == sid::fixedHeight;
}
} // namespace

TracksArea::TracksArea (ILumivar& product, LaneContext laneContext, TrackStyleSvc& trackStyles, TrackViewFactory views)
    : lumivar (product), styles (trackStyles), headers (layout),
      lanes (product, layout, laneContext, trackStyles, std::move (views)), score (laneContext.score)
{
    addAndMakeVisible (headers);
    addAndMakeVisible (lanes);
    // ValueTree also reports changes in its descendants, so one registration covers the tracks
    // below the score.
    score.getTree().addListener (this);
    // The callback is looked up when a lane is made, so the owner may set onTrackLaneCreated after
    // construction.
    lanes.onLaneCreated = [this] (TrackLane& lane)
    {
        if (onTrackLaneCreated)
            onTrackLaneCreated (lane);
    };
}

TracksArea::~TracksArea()
{
    score.getTree().removeListener (this);
}

void TracksArea::rebuild()
{
    // Lanes come first because the headers are built from them.
    lanes.rebuild (score, lumivar);
    headers.rebuild (score, lanes, lumivar, styles);
}

std::vector<int> TracksArea::computeLaneHeights (int available) const
{
    const auto tracks = collectTracks (score);
    if (tracks.empty())
        return {};
    std::vector<std::optional<int>> fixed;
    int fixedSum = 0;
    int shared = 0;
    for (const auto& tree : tracks)
    {
        fixed.push_back (fixedHeightOf (Track (tree)));
        // The sum takes the clamped height, the same one the row gets below; a raw smaller value
        // would leave too much for the shared rows.
        if (fixed.back())
            fixedSum += std::max (*fixed.back(), TrackLayout::minRowHeight);
        else
            ++shared;
    }
    // Every row keeps its 1-pixel gap out of the shared height.
    const int total = (int) tracks.size();
    // With 400 available, one fixed row of 100 and two shared rows, each shared row gets (400 -
    // 100 - 3) / 2 = 148.5, rounded to 149, if the minimum is no larger. When the space runs out
    // the minimum holds and the rows outgrow it.
    const int sharedHeight = shared == 0 ? TrackLayout::minRowHeight
                                         : std::max (TrackLayout::minRowHeight,
                                                     (int) std::lround ((float) (available - fixedSum - total) / (float) shared));
    std::vector<int> heights;
    for (const auto& f : fixed)
        heights.push_back (f ? std::max (*f, TrackLayout::minRowHeight) : sharedHeight);
    return heights;
}

void TracksArea::updateLayout (int top, int scroll, int viewportHeight, juce::ScrollBar& bar, int& scrollOut)
{
    if (lanes.getNumLanes() == 0)
    {
        scrollOut = 0;
        bar.setVisible (false);
        return;
    }
    // Heights follow the current track list while the loop below runs over the lanes of the last
    // rebuild, so a rebuild must come first after tracks are added or removed.
    const auto heights = computeLaneHeights (std::max (0, viewportHeight - top));
    // The first pass finds out whether scrolling is needed and how far it may go; the second
    // places the rows at the clamped offset.
    layout.compute (top, scroll, viewportHeight, heights);
    const int clamped = ! layout.scrollingNeeded || scroll < 0 ? 0 : std::min (scroll, layout.maxScroll);
    layout.compute (top, clamped, viewportHeight, heights);
    scrollOut = clamped;

    bar.setVisible (layout.scrollingNeeded);
    if (layout.scrollingNeeded)
    {
        // The bar is set silently, so that its listeners do not answer a layout with another
        // scroll.
        bar.setRangeLimits (0.0, (double) layout.totalHeight, juce::dontSendNotification);
        bar.setCurrentRange ((double) clamped, (double) viewportHeight, juce::dontSendNotification);
        bar.setSingleStepSize ((double) std::min (layout.firstRowHeight, maxScrollStep));
    }
    for (int i = 0; i < lanes.getNumLanes(); ++i)
    {
        headers.layoutHeader (i);
        lanes.layoutLane (i);
    }
}

void TracksArea::forEachTrackLane (const std::function<void (TrackLane&)>& visit)
{
    lanes.forEachLane (visit);
}

void TracksArea::centerAllRollPortsVertically()
{
    lanes.forEachLane ([] (TrackLane& lane)
                       {
                           if (! lane.isAudio())
                               lane.getRollPort().centreOnNotes();
                       });
}

void TracksArea::resized()
{
    // In a component narrower than the header column the lanes get width 0. Rows are not laid out
    // here.
    const int headerColumn = std::min (getWidth(), headerWidth);
    headers.setBounds (0, 0, headerColumn, getHeight());
    lanes.setBounds (headerColumn, 0, getWidth() - headerColumn, getHeight());
}

void TracksArea::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (movesRows (property) && onLayoutChanged)
        onLayoutChanged();
}
} // namespace lmv
