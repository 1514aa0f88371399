/*
 * Derives an element's x and width from its owner's tick mapping, unless a fixed pixel width is
 * set.
 */
#include "products/lmv/editor/lanes/LaneElem.h"

#include "products/lmv/editor/lanes/ILane.h"

namespace lmv
{
void LaneElem::repaint() { owner->repaintArea (getBounds()); }

float LaneElem::getX() const { return owner->tickToX (startTick); }

float LaneElem::getWidth() const { return fixedWidth ? *fixedWidth : owner->ticksToWidth (length); }
} // namespace lmv
