#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lmv
{
/** Fills opaque grid lines one pixel wide at whole-pixel x, of one top and height, gathering the
    lines of one colour in adjacent columns into one rectangle: where bars stand a pixel or less
    apart, one fill per column becomes one per run. The caller flushes before it draws anything
    else, so the order of drawing over every pixel stays what it was. */
class GridRun
{
public:
    GridRun (juce::Graphics& g, float top, float height);

    void add (int x, juce::Colour colour);
    /** Fills the gathered run, if any; it leaves the context's colour changed. */
    void flush();

private:
    juce::Graphics& g;
    float top, height;
    juce::Colour colour;
    juce::int64 start = 0, end = 0; // 64-bit: a line at the last int column still ends after it
};
} // namespace lmv
