#pragma once

namespace lmv::roll
{
class RollGrid;

/** The vertical viewport of a piano roll: pitch rows of 18 content pixels, pitch 127 on top,
    scrolled and zoomed. View y is relative to the top of the note canvas. */
class IRollPort
{
public:
    virtual ~IRollPort() = default;
    virtual RollGrid& getGrid() = 0;
    virtual void noOp() {}
    virtual float getScrollY() const = 0;
    virtual void setScrollY (float y) = 0;
    virtual float getZoom() const = 0;
    virtual float getRowHeightPx() const = 0;
    virtual float contentToView (float y) const = 0;
    virtual float viewToContent (float y) const = 0;
    virtual float pitchToY (int pitch) const = 0;
    virtual float whiteKeyToY (int index) const = 0;
    virtual int getTag() const = 0;
    virtual void repaintAll() = 0;
};
} // namespace lmv::roll
