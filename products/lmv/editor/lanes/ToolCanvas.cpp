/*
 * Passes hint painting to the installed painter, if there is one.
 */
#include "products/lmv/editor/lanes/ToolCanvas.h"

namespace lmv
{
void ToolCanvas::paintHints (juce::Graphics& g)
{
    if (hintsPainter != nullptr)
        hintsPainter->paintHints (*this, g);
}
} // namespace lmv
