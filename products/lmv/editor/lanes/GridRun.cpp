#include "products/lmv/editor/lanes/GridRun.h"

namespace lmv
{
GridRun::GridRun (juce::Graphics& graphics, float runTop, float runHeight) : g (graphics), top (runTop), height (runHeight) {}

void GridRun::add (int x, juce::Colour lineColour)
{
    if (start < end && x == end && lineColour == colour)
    {
        ++end;
        return;
    }
    flush();
    colour = lineColour;
    start = x;
    end = (juce::int64) x + 1;
}

void GridRun::flush()
{
    if (start >= end)
        return;
    g.setColour (colour);
    const juce::Rectangle<float> run ((float) start, top, (float) (end - start), height);
    // Whole pixels are filled as integers, which skips the renderer's fractional-edge pass and
    // comes out the same.
    if (const auto whole = run.toNearestInt(); whole.toFloat() == run)
        g.fillRect (whole);
    else
        g.fillRect (run);
    start = end = 0;
}
} // namespace lmv
