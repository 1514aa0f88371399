#pragma once

#include "products/lmv/editor/ruler/Ruler.h"
#include "products/lmv/model/HitPointList.h"
#include "products/lmv/model/LaneContext.h"
#include "products/lmv/transport/Transport.h"

#include <functional>

namespace lmv
{
class ILumivar;
}

namespace lmv::viewport
{
/** The key editor's horizontal camera: writes "scrollX" and "zoomX" of the shared camera state,
    keeps the scroll inside the score, drives the scroll bar and tells the editor when the view
    changed. It lies over the lanes with the ruler at its top, and draws the play line and the
    hit-point lines; clicks pass through it to the lanes. */
class EditorViewportController : public juce::Component,
                                 private juce::ScrollBar::Listener,
                                 private juce::ValueTree::Listener
{
public:
    static constexpr int rulerHeight = 40, scrollBarHeight = 20, scrollBarRightGap = 80, hiddenRightPx = 20;

    EditorViewportController (Transport& transport, LaneContext context, ILumivar& lumivar);
    ~EditorViewportController() override;

    void setZoomX (float zoom);
    void setScrollX (float scroll, bool updateBar);
    /** Keeps "scrollX" between 0 and the last position that still fills the visible width. */
    void clampScroll();
    void updateScrollBar();

    float getScrollX() const;
    float getZoomX() const;
    float getScoreWidth() const;
    float xToTicks (float x) const;
    float pxToTicks (float px) const;
    float getVisibleWidth() const;

    ruler::Ruler& getRuler() { return ruler; }
    juce::ScrollBar& getScrollBar() { return scrollBar; }

    void resized() override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onViewChanged;

private:
    void viewChanged();
    void paintPlayLine (juce::Graphics& g);
    void paintHitPoints (juce::Graphics& g);

    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;

    Transport transport;
    HitPointList hitPoints;
    ILumivar& lumivar;
    LaneContext context;
    ruler::Ruler ruler;
    juce::ScrollBar scrollBar { false };
    Poser playStartedFrom = Poser::null();
};
} // namespace lmv::viewport
