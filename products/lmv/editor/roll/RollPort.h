#pragma once

#include "products/lmv/editor/roll/IRollPort.h"
#include "products/lmv/editor/roll/RollGrid.h"

#include <functional>
#include <memory>

namespace lmv::roll
{
/** The vertical viewport of one staff's piano roll: owns the note canvas and a scroll bar, keeps
    the scroll position (the staff's "pianoRollScrollY") and the shared vertical zoom (the key
    editor's "globalVerticalZoom"). */
class RollPort : public juce::Component,
                 public IRollPort,
                 private juce::ScrollBar::Listener,
                 private juce::ValueTree::Listener
{
public:
    static constexpr float rowHeight = 18.0f;
    static constexpr int scrollBarWidth = 20;

    RollPort (Staff staff, SelectionSvc& selection, LaneContext context, Tool* tool, TrackStyleSvc& trackStyles);
    ~RollPort() override;

    RollGrid& getGrid() override { return *grid; }
    float getScrollY() const override { return scrollY; }
    /** Clamped to the content; written to the staff, shown on the scroll bar. */
    void setScrollY (float y) override;
    float getZoom() const override { return zoom; }
    float getRowHeightPx() const override { return zoom * rowHeight; }
    float contentToView (float y) const override { return (y - scrollY) * zoom; }
    float viewToContent (float y) const override { return y / zoom + scrollY; }
    float pitchToY (int pitch) const override;
    float whiteKeyToY (int index) const override;
    int getTag() const override { return tag; }
    void setTag (int newTag) { tag = newTag; }
    void repaintAll() override { repaint(); }

    /** Keeps the content at the middle of the view in the middle; 0 counts as 1. */
    void setVerticalZoom (float newZoom);
    /** Scrolls (asynchronously) so the average pitch of the notes, or 60, is in the middle. */
    void centreOnNotes();
    /** Called after every change of scroll position or zoom; replaces the previous one. */
    void setScrollCallback (std::function<void()> callback) { onScroll = std::move (callback); }

    void resized() override;
    juce::ScrollBar& getScrollBar() { return scrollBar; }

private:
    void applyScrollY (float y, bool writeToStaff);
    void showRange();
    float viewHeight() const { return (float) getHeight(); }

    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;

    Staff staff;
    juce::ValueTree staffTree;
    juce::ValueTree keyEditorState;
    juce::ScrollBar scrollBar { true };
    float scrollY = 0.0f;
    float zoom = 1.0f;
    int tag = 0;
    std::function<void()> onScroll;
    std::unique_ptr<RollGrid> grid;
};
} // namespace lmv::roll
