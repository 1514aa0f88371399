// A line of text laid out once and moved to where it is drawn must come out pixel for pixel as
// the framework's own text drawing of the same text in the same area: the same cut, with an
// ellipsis or without, the same justification, the same fractional positions, the same clipping.
#include "products/lmv/editor/lanes/LaidOutLine.h"
#include "tests/ui/Render.h"
#include "ui/Fonts.h"

#include <gtest/gtest.h>

namespace
{
constexpr int canvasWidth = 64, canvasHeight = 32;

juce::Image renderedWith (int fontId, const std::function<void (juce::Graphics&)>& draw)
{
    return ov::test::render (canvasWidth, canvasHeight, [&] (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0xff432918));
        gfx::setFont (g, fontId);
        draw (g);
    }, juce::Colour (0x99ffffff));
}

bool sameCanvas (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < canvasHeight; ++y)
        for (int x = 0; x < canvasWidth; ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

TEST (LaidOutLine, DrawsLikeTheFrameworksTextInEveryWidthPlaceAndJustification)
{
    const juce::Justification justifications[] { juce::Justification::centredLeft, juce::Justification::centred,
                                                 juce::Justification::centredRight, juce::Justification::topLeft,
                                                 juce::Justification::bottomRight };
    const juce::Rectangle<float> places[] { { 4.0f, 3.0f, 0.0f, 20.0f }, { 10.5f, 3.25f, 0.0f, 9.5f },
                                            { -6.0f, 2.0f, 0.0f, 14.0f }, { 30.0f, 20.0f, 0.0f, 14.0f } };
    // One line object per text, drawn again and again as a lane draws it: every width, place and
    // cut, the font changing under it.
    for (const juce::String text : { "q=120", "rit.", " 96.5 ", "accel. poco a poco" })
    {
        lmv::LaidOutLine line;
        for (const int fontId : { 13, 3 })
            for (const bool ellipses : { true, false })
                for (const auto& justification : justifications)
                    for (const auto& place : places)
                        for (float width = 0.0f; width <= 60.0f; width += 3.5f)
                        {
                            const auto area = place.withWidth (width);
                            const auto expected = renderedWith (fontId, [&] (juce::Graphics& g)
                                                             { g.drawText (text, area, justification, ellipses); });
                            const auto drawn = renderedWith (fontId, [&] (juce::Graphics& g)
                                                          { line.draw (g, text, area, justification, ellipses); });
                            ASSERT_TRUE (sameCanvas (drawn, expected))
                                << text << " in " << area.toString() << " font " << fontId << " ellipses " << ellipses
                                << " justification " << justification.getFlags();
                        }
    }
}
} // namespace
