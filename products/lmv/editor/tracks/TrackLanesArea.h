#pragma once

#include "products/lmv/editor/lanes/ToolCanvas.h"
#include "products/lmv/editor/tracks/TrackLane.h"
#include "products/lmv/editor/tracks/TrackLayout.h"

#include <functional>
#include <memory>
#include <vector>

namespace lmv
{
/** The right column of the tracks area: one lane per track in track-list order, placed by the
    shared layout. The piano-roll tool paints its rubber band over all lanes here. */
class TrackLanesArea : public ToolCanvas, public juce::KeyListener
{
public:
    TrackLanesArea (ILumivar& lumivar, TrackLayout& layout, LaneContext context, TrackStyleSvc& styles,
                    TrackViewFactory views);
    ~TrackLanesArea() override;

    std::function<void (TrackLane&)> onLaneCreated;

    /** The tool handed to lanes created later; not owned. */
    void setRollGridTool (Tool* tool) { rollGridTool = tool; }
    /** Keeps the lane of every track whose key stays, makes lanes for new tracks, drops the rest. */
    void rebuild (const Score& score, ILumivar& lumivar);

    int getNumLanes() const { return (int) lanes.size(); }
    void forEachLane (const std::function<void (TrackLane&)>& visit);
    std::vector<juce::Component::SafePointer<TrackLane>> getLaneRefs() const;
    void layoutLane (int index);
    /** The lane of a TRACK (by key) or a STAFF (by id); null for anything else. */
    TrackLane* findLane (const juce::ValueTree& node) const;
    /** The audio view of the showing audio lane under a screen position, or null. */
    TrackAudioView* getAudioLaneAt (juce::Point<int> screenPos) const;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override { paintHints (g); }
    void resized() override {}
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }

private:
    ILumivar* lumivar;
    LaneContext context;
    TrackStyleSvc& styles;
    TrackLayout& layout;
    TrackViewFactory views;
    Tool* rollGridTool = nullptr;
    std::vector<std::unique_ptr<TrackLane>> lanes;
};
} // namespace lmv
