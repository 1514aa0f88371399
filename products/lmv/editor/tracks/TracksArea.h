#pragma once

#include "products/lmv/editor/tracks/KeyEditorTrackViews.h"
#include "products/lmv/editor/tracks/TrackHeadersArea.h"
#include "products/lmv/editor/tracks/TrackLanesArea.h"

namespace lmv
{
/** The scrolling body of the key editor: a header column and a lanes canvas over one layout of
    rows, one row per track in track-list order. Rows follow the tracks by key, so a track that
    stays keeps its row. */
class TracksArea : public juce::Component, private juce::ValueTree::Listener
{
public:
    static constexpr int headerWidth = 100;
    static constexpr int maxScrollStep = 40;

    /** Without a view factory the rows get the key editor's automation, velocity and audio lanes. */
    TracksArea (ILumivar& lumivar, LaneContext context, TrackStyleSvc& styles,
                TrackViewFactory views = makeKeyEditorTrackViews());
    ~TracksArea() override;

    /** Called with every lane made by a rebuild. */
    std::function<void (TrackLane&)> onTrackLaneCreated;
    /** Called when a property that moves rows changes anywhere in the score. */
    std::function<void()> onLayoutChanged;

    /** Rebuilds lanes, then headers, from the track list; does not lay out. */
    void rebuild();
    /** Lays the rows out below top, scrolled by scroll (clamped into scrollOut), shows the
        scroll bar when the rows do not fit the viewport and places every header and lane. */
    void updateLayout (int top, int scroll, int viewportHeight, juce::ScrollBar& bar, int& scrollOut);
    std::vector<int> computeLaneHeights (int available) const;
    void forEachTrackLane (const std::function<void (TrackLane&)>& visit);
    void centerAllRollPortsVertically();

    const TrackLayout& getLayout() const { return layout; }
    TrackLanesArea& getLanesArea() { return lanes; }
    TrackHeadersArea& getHeadersArea() { return headers; }

    void resized() override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    ILumivar& lumivar;
    TrackStyleSvc& styles;
    TrackLayout layout;
    TrackHeadersArea headers;
    TrackLanesArea lanes;
    Score score;
};
} // namespace lmv
