#pragma once

#include "products/lmv/model/Staff.h"

#include <juce_graphics/juce_graphics.h>

namespace lmv::roll
{
/** The note canvas of a piano roll, as its notes see it. */
class IRollGrid
{
public:
    virtual ~IRollGrid() = default;
    virtual float getScrollY() const = 0;
    virtual int getHeight() const = 0;
    virtual int getWidth() const = 0;
    virtual void noOp() {}
    virtual float getRowHeightPx() const = 0;
    virtual float getRowHeight() const = 0;
    virtual float contentToView (float y) const = 0;
    virtual void repaintGrid() = 0;
    virtual Staff getStaff() const = 0;
    /** 0 when the rectangle lies above the view, 2 below it, else 1 (always 1 on a low canvas). */
    virtual int getEdgeZone (juce::Rectangle<float> area) const = 0;
};
} // namespace lmv::roll
