/*
 * Draws one trapezoid weight with its number and passes mouse presses and drags to callbacks. It
 * keeps no value of its own: paint reads the number through the pointer given to the constructor,
 * so the pointed-to value must outlive the weight, and its owner must repaint after changing it.
 */
#include "products/lmv/curves/tempo/PendulumWeight.h"

#include "ui/Fonts.h"

namespace lmv
{
namespace
{
constexpr float cornerCut = 3.0f;

/** A closed path through the corners, each cut cornerCut before it and joined by a curve through it. */
juce::Path roundedThrough (const std::array<juce::Point<float>, 4>& corners)
{
    juce::Path path;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const auto prev = corners[(i + corners.size() - 1) % corners.size()];
        const auto corner = corners[i];
        const auto next = corners[(i + 1) % corners.size()];
        // The cut is a fraction of the side: 3 pixels of a side 30 long is 0.1 of the way to the
        // neighbour. For a side shorter than 3 the fraction is 1, so the point never passes the
        // neighbour, and a side of length zero causes no division by zero.
        const auto in = corner + (prev - corner) * (cornerCut / std::max (cornerCut, corner.getDistanceFrom (prev)));
        const auto out = corner + (next - corner) * (cornerCut / std::max (cornerCut, corner.getDistanceFrom (next)));
        if (i == 0)
            path.startNewSubPath (in);
        else
            path.lineTo (in);
        // The corner is only the control point of the curve, so the path bends towards it without
        // touching it.
        path.quadraticTo (corner, out);
    }
    path.closeSubPath();
    return path;
}
} // namespace

PendulumWeight::PendulumWeight (bool isLowWeight, const int* valueToShow) : lowFlag (isLowWeight ? 1 : 0), value (valueToShow) {}

juce::Path PendulumWeight::outline (float w, float h, bool low)
{
    // The low weight is narrow at the top and the high weight at the bottom. At a width of 100,
    // the low one runs from 6.5 to 93.5 at the top and from 1.5 to 98.5 at the bottom. The 1.5
    // leaves room at the sides for half of the 3-pixel stroke.
    const float topInset = low ? 6.5f : 1.5f, bottomInset = low ? 1.5f : 6.5f;
    return roundedThrough ({ juce::Point<float> { topInset, 0.0f }, { w - topInset, 0.0f }, { w - bottomInset, h }, { bottomInset, h } });
}

void PendulumWeight::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto path = outline (w, h, lowFlag == 1);
    g.setColour (juce::Colour (0xff7f3014));
    g.fillPath (path);
    g.setColour (juce::Colour (0xff4c2b0f));
    g.strokePath (path, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colour (0x22ffffff));
    if (lowFlag == 1)
        g.fillRect (7.0f, 1.0f, w - 9.0f, 1.0f);
    else
        g.fillRect (2.0f, 1.0f, w - 4.0f, 1.0f);

    // Only the high weight changes its text colour, and only above the maximum, not at it.
    g.setColour (lowFlag == 0 && *value > scaleMaximum ? overRangeTextColour : textColour);
    gfx::setFont (g, 3);
    g.drawText (juce::String (*value), getLocalBounds(), juce::Justification::centred, false);
}

void PendulumWeight::mouseDown (const juce::MouseEvent& e)
{
    // A callback may be unset: Pendulum gives the low weight no onPress.
    if (onPress)
        onPress (e);
}

void PendulumWeight::mouseDrag (const juce::MouseEvent& e)
{
    if (onDrag)
        onDrag (e);
}
} // namespace lmv
