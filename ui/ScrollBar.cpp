/*
 * Lays out two arrow buttons and a thumb, and turns clicks and drags into clamped positions that
 * are reported, not stored. Arrow clicks pass through scrollBy, drags through positionForThumbTop,
 * and both end in report. The stored position changes through setPosition or, once bindTo has run,
 * by reading the getter again when the bound property changes. setPosition alone leaves the thumb
 * where it was until updateThumb runs.
 */
#include "ScrollBar.h"

namespace ui
{
ScrollBar::ScrollBar()
{
    upButton.up = 1;
    upButton.onClick = [this] { scrollUp(); };
    downButton.up = 0;
    downButton.onClick = [this] { scrollDown(); };
    addAndMakeVisible (upButton);
    addAndMakeVisible (downButton);

    // The thumb's presses and drags reach mouseDown/mouseDrag below.
    addAndMakeVisible (thumb);
    thumb.addMouseListener (this, false);

    setVertical (true);
}

ScrollBar::~ScrollBar()
{
    thumb.removeMouseListener (this);
    boundTree.removeListener (this);
}

void ScrollBar::setTotal (float t)
{
    totalLength = t;
    // Goes negative when the content is shorter than the view; clampPosition then settles on
    // minimum.
    maximum = t - visibleLength;
    updateThumb();
}

void ScrollBar::setVisibleLength (float v)
{
    visibleLength = v;
    maximum = totalLength - v;
    updateThumb();
}

void ScrollBar::setRange (float total, float visible)
{
    totalLength = total;
    visibleLength = visible;
    minimum = 0.0f;
    maximum = total - visible;
    updateThumb();
}

void ScrollBar::setVertical (bool isVertical)
{
    vertical = isVertical;
    for (auto* button : { &upButton, &downButton })
    {
        button->vertical = isVertical ? 1 : 0;
        button->repaint();
    }
    resized();
}

void ScrollBar::bindTo (juce::ValueTree tree, juce::Identifier property,
                        std::function<float()> newGetter, std::function<void (float)> newSetter)
{
    boundTree.removeListener (this);
    boundTree = std::move (tree);
    boundProperty = property;
    boundTree.addListener (this);
    getter = std::move (newGetter);
    setter = std::move (newSetter);
    readBoundPosition();
}

void ScrollBar::refresh()
{
    readBoundPosition();
}

void ScrollBar::readBoundPosition()
{
    // Until bindTo supplies a getter, refresh leaves the position alone.
    if (! getter)
        return;

    position = getter();
    updateThumb();
}

void ScrollBar::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == boundProperty)
        readBoundPosition();
}

void ScrollBar::scrollUp()
{
    scrollBy (-stepsPerClick * step);
}

void ScrollBar::scrollDown()
{
    scrollBy (stepsPerClick * step);
}

void ScrollBar::scrollBy (float delta)
{
    // With step 2 a click moves 50. The sign of delta, not the clamped result, picks the call
    // order: the setter runs before onScroll when scrolling up and after it when scrolling down.
    report (clampPosition (position + delta), delta < 0.0f);
}

void ScrollBar::report (float newPosition, bool setterFirst)
{
    // Either call may delete this bar: the calls run on copies, and the second only if it lives.
    const auto set = setter;
    const auto scroll = onScroll;
    const SafePointer<ScrollBar> alive (this);
    if (setterFirst && set)
        set (newPosition);
    if (scroll && alive != nullptr)
        scroll (newPosition);
    if (! setterFirst && set && alive != nullptr)
        set (newPosition);
}

float ScrollBar::clampPosition (float p) const
{
    // The lower bound is applied last, so it wins when maximum lies below minimum.
    return juce::jmax (minimum, juce::jmin (maximum, p));
}

float ScrollBar::trackLength() const
{
    return (float) getHeight() - 2.0f * (float) buttonSize;
}

float ScrollBar::getThumbLength() const
{
    const auto track = trackLength();
    if (totalLength <= 0.0f)
        return minimumThumbLength;
    // The thumb takes the visible share of the track: at height 240 the track is 200, and 250
    // visible of 1000 gives 50. The outer jmin keeps the thumb within a track shorter than the
    // minimum length.
    return juce::jmin (track, juce::jmax (minimumThumbLength, visibleLength / totalLength * track));
}

float ScrollBar::positionForThumbTop (float y) const
{
    const auto travel = trackLength() - getThumbLength();
    if (travel == 0.0f)
        return 0.0f;
    // Inverse of the offset in updateThumb. With a track of 200, a thumb of 50 and a range of 750,
    // a top at 95 gives 75 / 150 * 750 = 375. The result may lie outside the range, so mouseDrag
    // clamps it.
    return (y - (float) buttonSize) / travel * (maximum - minimum);
}

void ScrollBar::updateThumb()
{
    const auto length = getThumbLength();
    const auto range = maximum - minimum;
    // A zero range would divide by zero, so the thumb then rests right under the up button.
    const auto offset = range != 0.0f ? position / range * (trackLength() - length) : 0.0f;
    thumb.setBounds (0, (int) (offset + (float) upButton.getHeight()), getWidth(), (int) length);
    repaint();
}

void ScrollBar::resized()
{
    if (vertical)
    {
        upButton.setBounds (0, 0, buttonSize, buttonSize);
        downButton.setBounds (0, getHeight() - buttonSize, buttonSize, buttonSize);
    }
    updateThumb();
}

void ScrollBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff333333));
    g.setColour (juce::Colour (0x66000000));
    g.fillRoundedRectangle (thumb.getBounds().toFloat().translated (2.0f, 2.0f), 5.0f);
}

void ScrollBar::mouseDown (const juce::MouseEvent& e)
{
    // Remembers where inside the thumb it was grabbed, so the thumb does not jump to put its top
    // under the pointer.
    if (e.eventComponent == &thumb)
        dragOffset = e.position.y;
}

void ScrollBar::mouseDrag (const juce::MouseEvent& e)
{
    if (e.eventComponent != &thumb)
        return;

    // The event is relative to the thumb, which itself moves during the drag, so it is converted
    // to the bar's coordinates first.
    const auto top = e.getEventRelativeTo (this).position.y - dragOffset;
    report (clampPosition (positionForThumbTop (top)), false);
}
} // namespace ui
