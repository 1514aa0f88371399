/*
 * Draws an arrow button and repeats its click from a timer while the mouse is held. mouseDown
 * clicks and starts the timer, timerCallback clicks again after the delay, and mouseUp stops it.
 */
#include "ScrollBarButton.h"

namespace ui
{
ScrollBarButton::ScrollBarButton() = default;

juce::Path ScrollBarButton::arrowPath (juce::Rectangle<int> bounds, bool isVertical, bool pointsUp)
{
    const auto cx = (float) (bounds.getX() + bounds.getWidth() / 2);
    const auto cy = (float) (bounds.getY() + bounds.getHeight() / 2);
    const auto e = 0.4f * (float) juce::jmin (bounds.getWidth(), bounds.getHeight());

    juce::Path p;
    if (isVertical)
    {
        // t flips the triangle about the centre. Pointing up in 20 by 20, e is 8, so the base lies
        // at y 14 and the tip at y 2.
        const auto t = pointsUp ? -1.0f : 1.0f;
        p.addTriangle (cx - e, cy - t * e / 2, cx + e, cy - t * e / 2, cx, cy + t * e);
    }
    else
    {
        const auto s = (pointsUp ? -1.0f : 1.0f) * e;
        p.addTriangle (cx - s / 2, cy - e, cx - s / 2, cy + e, cx + s, cy);
    }
    return p;
}

void ScrollBarButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    g.setColour (juce::Colour (0xff666666));
    g.drawRect (bounds, 1);
    g.setColour (juce::Colour (0xffdddddd));
    g.fillPath (arrowPath (bounds, vertical != 0, up != 0));
}

void ScrollBarButton::mouseDown (const juce::MouseEvent&)
{
    // A copy: the click may delete this button's owner, and this button with it.
    const auto click = onClick;
    if (! click)
        return;

    const SafePointer<ScrollBarButton> alive (this);
    click();
    if (alive == nullptr)
        return;
    // Taken after the click returns, so a slow handler does not use up the repeat delay.
    pressTime = clock();
    startTimer (repeatIntervalMs);
}

void ScrollBarButton::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
}

void ScrollBarButton::timerCallback()
{
    // Ticks before the delay are skipped. The unsigned difference stays right when the millisecond
    // counter wraps.
    if (clock() - pressTime < (juce::uint32) repeatDelayMs)
        return;
    if (auto click = onClick)
        click();
}
} // namespace ui
