/*
 * Draws a ridged wheel as a cylinder seen from the side and turns mouse drags into a value. The
 * value and its angle are converted both ways by getAngle() and valueForAngle(), and painting and
 * dragging share the geometry that resized() works out. A drag goes through setValueNotifying(),
 * which stores the value, writes it to the bound tree and then calls onChange. Changes made to the
 * tree elsewhere come back through valueTreePropertyChanged().
 */
#include "Zoomer.h"

#include "ui/Painters.h"

#include <cmath>

namespace gui
{
Zoomer::Zoomer() = default;

Zoomer::~Zoomer()
{
    if (boundTree != nullptr)
        boundTree->removeListener (this);
}

// The current value is not clamped again here, so set the range before bindTo() or setValue(),
// which apply it. The centre must lie between the two limits.
void Zoomer::setRange (float newMinimum, float newMaximum, float newCentre)
{
    minimum = newMinimum;
    maximum = newMaximum;
    centre = newCentre;
}

void Zoomer::bindTo (juce::ValueTree tree, juce::Identifier property)
{
    if (boundTree != nullptr)
        boundTree->removeListener (this);
    // Listeners belong to one ValueTree object, not to the data it shares, so the copy kept here
    // is also the one to unregister from.
    boundTree = std::make_unique<juce::ValueTree> (std::move (tree));
    boundTree->addListener (this);
    boundProperty = property;
    value = clampToRange ((float) boundTree->getProperty (boundProperty));
    repaint();
}

void Zoomer::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (boundTree == nullptr || property != boundProperty)
        return;

    value = (float) boundTree->getProperty (boundProperty);
    repaint();
}

void Zoomer::setValue (float v)
{
    value = clampToRange (v);
}

void Zoomer::setValueNotifying (float v)
{
    value = clampToRange (v);
    // A listener of the tree or the owner may delete this wheel on hearing of the value.
    const SafePointer<Zoomer> alive (this);
    writeBound (v);
    if (alive == nullptr)
        return;
    // Runs a copy, so a callback that replaces onChange or deletes the wheel does not destroy the
    // function it is running in.
    if (auto change = onChange)
        change (v);
}

float Zoomer::clampToRange (float v) const
{
    return juce::jlimit (minimum, maximum, v);
}

void Zoomer::writeBound (float v)
{
    if (boundTree == nullptr)
        return;
    // Local copies outlive the wheel if a listener deletes it during the write. Excluding this
    // listener keeps the wheel from hearing its own change.
    auto tree = *boundTree;
    const auto property = boundProperty;
    tree.setPropertyExcludingListener (this, property, v, nullptr);
}

// Each side of the centre is scaled by its own width: with a range of 10 to 400 and centre 100,
// 250 gives 0.5 and 55 gives -0.5.
float Zoomer::normalise (float v) const
{
    // A half of the range with no width has no travel to spread over.
    if (v >= centre)
        return maximum != centre ? (v - centre) / (maximum - centre) : 0.0f;
    return centre != minimum ? -(centre - v) / (centre - minimum) : 0.0f;
}

float Zoomer::getAngle() const
{
    return normalise (value) * turnRange;
}

// Inverse of getAngle(), held at the limits. With the default range, an angle of -0.2 pi gives n =
// -0.5 and so 25.
float Zoomer::valueForAngle (float angle) const
{
    const auto n = angle / turnRange;
    if (n >= 0.0f)
        return juce::jmin (maximum, centre + (maximum - centre) * n);
    return juce::jmax (minimum, centre + (centre - minimum) * n);
}

// Changing the orientation does not recompute these fields, so it needs another resized() to take
// full effect. The ridge step is the angle whose chord is ridgeSpacing: a diameter of 100 and
// spacing of 8 give about 0.16 radians.
void Zoomer::resized()
{
    const bool isHorizontal = horizontal != 0;
    insetY = isHorizontal ? 1.0f : 4.0f;
    insetX = isHorizontal ? 4.0f : 1.0f;
    diameter = (float) (isHorizontal ? getWidth() : getHeight()) - 10.0f;
    // Below one ridge gap across the angle is undefined: such a wheel shows no ridges and does not turn.
    ridgeStep = diameter >= ridgeSpacing ? 2.0f * std::asin (ridgeSpacing / diameter) : 0.0f;
}

void Zoomer::mouseDown (const juce::MouseEvent&)
{
    angleAtPress = getAngle();
}

bool Zoomer::isOffWheel (juce::Point<float> pointer) const
{
    // The pointer may stray by one wheel thickness on either side: at a height of 20, y from -20
    // to 40 still turns the wheel.
    if (horizontal != 0)
        return pointer.y < (float) -getHeight() || pointer.y > 2.0f * (float) getHeight();
    return pointer.x < (float) -getWidth() || pointer.x > 2.0f * (float) getWidth();
}

void Zoomer::mouseDrag (const juce::MouseEvent& e)
{
    float newValue = centre;
    if (! isOffWheel (e.position))
    {
        const auto d = horizontal != 0 ? e.getDistanceFromDragStartX() : -e.getDistanceFromDragStartY();
        // Distance counts from the press, so it is added to the angle held then, and a pointer
        // that returns to the wheel picks up where it would have been. Dragging by ridgeSpacing
        // pixels turns one ridge step.
        newValue = valueForAngle ((float) d * ridgeStep / ridgeSpacing + angleAtPress);
    }

    // Must come before the notification, which may delete the wheel. Painting happens later, so it
    // still shows the new value.
    repaint();
    setValueNotifying (newValue);
}

void Zoomer::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const juce::Rectangle<float> body (insetX, insetY, juce::jmax (0.0f, w - 2.0f * insetX),
                                       juce::jmax (0.0f, h - 2.0f * insetY));
    const auto angle = getAngle();

    g.fillAll (juce::Colour (0xff333333));
    g.setColour (juce::Colour (0xff222222));
    g.fillRect (body);

    paintRidges (g, angle);
    paintMarker (g, angle);

    g.setColour (juce::Colour (0xff111111));
    g.drawRect (body, 1.0f);
}

void Zoomer::paintRidges (juce::Graphics& g, float angle) const
{
    if (! (ridgeStep > 0.0f))
        return;

    const bool isHorizontal = horizontal != 0;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto radius = diameter / 2.0f;
    const auto stripStart = isHorizontal ? insetY + 1.0f : insetX + 1.0f;
    const auto stripSize = isHorizontal ? h - 2.0f * (insetY + 1.0f) : w - 2.0f * (insetX + 1.0f);

    // Spans [from, to] along the direction of travel, across the whole strip.
    auto stripArea = [&] (float from, float to)
    {
        return isHorizontal ? juce::Rectangle<float> (from, stripStart, to - from, stripSize)
                            : juce::Rectangle<float> (stripStart, to, stripSize, from - to);
    };

    float previous = 0.0f;
    // Starting half a step in puts the first ridge on the marker's leading edge.
    for (float u = ridgeStep / 2.0f; u < fullTurn + ridgeStep / 2.0f; u += ridgeStep)
    {
        const auto a = u + angle;
        const auto facing = std::cos (a);
        if (facing < 0.0f)
            continue; // back of the cylinder

        const auto p = isHorizontal ? insetX + radius + radius * std::sin (a)
                                    : insetY + radius - radius * std::sin (a);
        const auto colour = juce::Colour (0xff666666).darker (1.0f - facing);

        // Positions jump back to the other end once the back of the cylinder has been skipped.
        // Filling only forward steps avoids a band across the whole wheel.
        if (previous > 0.0f && (isHorizontal ? p > previous : p < previous))
        {
            g.setColour (colour.withAlpha (0.2f));
            g.fillRect (stripArea (previous, p));
        }

        g.setColour (colour);
        g.fillRect (isHorizontal ? stripArea (p, p + 1.0f) : stripArea (p + 1.0f, p));
        previous = p;
    }
}

void Zoomer::paintMarker (juce::Graphics& g, float angle) const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto radius = diameter / 2.0f;
    // The marker spans one ridge step around the angle, so its length is ridgeSpacing times cos
    // (angle): 8 pixels at the centre, about 2.5 at full turn.
    const auto s1 = radius * std::sin (angle + ridgeStep / 2.0f);
    const auto s2 = radius * std::sin (angle - ridgeStep / 2.0f);

    juce::Rectangle<float> marker;
    if (horizontal != 0)
        marker = { insetX + radius + s2, insetY, juce::jmax (0.0f, s1 - s2), h - 2.0f * insetY };
    else if (s1 > s2)
        marker = { insetX, insetY + radius - s1, w - 2.0f * insetX, s1 - s2 };
    else
        return;

    marker = { marker.getX() + 1.0f, marker.getY() + 1.0f,
               juce::jmax (0.0f, marker.getWidth() - 2.0f), juce::jmax (0.0f, marker.getHeight() - 2.0f) };

    // An exact comparison works because snapping back stores the centre itself.
    const auto colour = juce::Colour (value == centre ? 0xff5eb273 : 0xffdd1111);
    g.setColour (colour);
    gfx::fillRoundedRect (g, marker, 1.0f, true, true, true, true);

    g.setColour (colour.brighter (0.5f));
    g.fillRect (marker.getX() + 1.0f, marker.getY() + 1.0f, 1.0f, juce::jmax (0.0f, marker.getHeight() - 2.0f));
    g.fillRect (marker.getX() + 1.0f, marker.getY() + 1.0f, juce::jmax (0.0f, marker.getWidth() - 2.0f), 1.0f);
}
} // namespace gui
