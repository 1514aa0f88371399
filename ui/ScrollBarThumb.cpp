/*
 * Draws a scroll bar thumb as a rounded bar with a three-line grip, lighter while the mouse is
 * over it. The mouse handlers set hover and request a repaint, and paint then reads hover and
 * vertical, so other code that writes either field has to call repaint itself.
 */
#include "ScrollBarThumb.h"

namespace ui
{
ScrollBarThumb::ScrollBarThumb() = default;

void ScrollBarThumb::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const bool isVertical = vertical != 0;
    // The 2 px margin is taken across the thumb; along the direction of travel it fills the
    // component.
    const auto r = isVertical ? juce::Rectangle<float> (2.0f, 0.0f, w - 4.0f, h)
                              : juce::Rectangle<float> (0.0f, 2.0f, w, h - 4.0f);
    constexpr float corner = 5.0f;

    auto colour = juce::Colour (0xff666666);
    g.setColour (hover != 0 ? colour.brighter (0.4f) : colour);
    g.fillRoundedRectangle (r, corner);
    g.setColour (juce::Colour (0x22ffffff));
    g.drawRoundedRectangle (r, corner, 2.0f);
    g.setColour (juce::Colour (0xaa000000));
    g.drawRoundedRectangle (r, corner, 1.0f);

    // Grip: three short lines across the middle of the thumb.
    const auto along = isVertical ? h : w;
    const auto thickness = isVertical ? r.getWidth() : r.getHeight();
    const auto length = thickness / 2.0f;
    const auto across = (isVertical ? r.getX() : r.getY()) + (thickness - length) / 2.0f;
    // The first and last grip lines lie 8 px apart: a 40 px long thumb puts them at 16, 20 and 24.
    // Rounding keeps them on whole pixels.
    const auto first = (float) juce::roundToInt ((along - 8.0f) / 2.0f);
    g.setColour (juce::Colour (0x33ffffff));
    for (int i = 0; i < 3; ++i)
    {
        const auto at = first + 4.0f * (float) i;
        if (isVertical)
            g.fillRect (across, at, length, 1.0f);
        else
            g.fillRect (at, across, 1.0f, length);
    }
}

void ScrollBarThumb::mouseEnter (const juce::MouseEvent&)
{
    hover = 1;
    repaint();
}

void ScrollBarThumb::mouseExit (const juce::MouseEvent&)
{
    hover = 0;
    repaint();
}
} // namespace ui
