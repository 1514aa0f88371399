#pragma once

#include "products/lmv/editor/tracks/TrackLanesArea.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace lmv
{
class ILumivar;
class Staff;

/** All track lanes at once, for the piano-roll tool and the clip gestures. Everything is read
    from the lanes canvas at call time, so it never holds on to a lane across a rebuild. */
class MultiLaneSvc
{
public:
    /** Lane kinds as the tracks know them: 0 staff, 1 audio. */
    static constexpr int staffTracks = 0;
    static constexpr int audioTracks = 1;

    MultiLaneSvc (TrackLanesArea* lanesArea, ILumivar* lumivar);

    juce::Point<float> getPositionInLanesArea (const juce::MouseEvent& e) const;
    /** Rubber-band selection over the lanes of one kind; area in lanes-canvas coordinates. */
    void selectInRect (juce::Rectangle<float> area, bool additive, int trackKind);
    void repaintLanesArea();
    void repaintAllRollGrids();
    void setHintsPainter (ToolCanvas::HintsPainter* painter);
    TrackLane* findLane (const Staff& staff) const;
    TrackAudioView* getAudioLaneAt (juce::Point<int> screenPos) const;
    std::vector<TrackAudioView*> getAudioLanes() const;

    TrackLanesArea* getLanesArea() const;
    ILumivar* getLumivar() const { return lumivar; }

private:
    void selectInStaffLane (TrackLane& lane, juce::Rectangle<float> area, bool additive) const;

    // Weak: the tool that holds this service may outlive the canvas during teardown.
    juce::Component::SafePointer<TrackLanesArea> lanes;
    ILumivar* lumivar;
};
} // namespace lmv
