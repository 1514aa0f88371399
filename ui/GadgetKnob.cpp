/*
 * Shows a number from a state tree as a dot on a ring and lets the mouse turn it. The tree holds
 * the truth: a drag only writes the property, and the listener then refreshes the value and
 * repaints. A knob without a valid tree therefore does not move when dragged.
 */
#include "ui/GadgetKnob.h"

GadgetKnob::~GadgetKnob()
{
    boundTree.removeListener (this);
}

void GadgetKnob::bindTo (juce::ValueTree tree, const juce::Identifier& property)
{
    boundTree.removeListener (this);
    boundTree = std::move (tree);
    boundProperty = property;
    refresh();
    boundTree.addListener (this);
}

void GadgetKnob::refresh()
{
    // A missing property leaves the current value as it is.
    if (! boundTree.isValid() || ! boundTree.hasProperty (boundProperty))
        return;
    value = (float) (double) boundTree.getProperty (boundProperty);
    repaint();
}

void GadgetKnob::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Changes in child trees arrive here too, but refresh reads the bound tree again, so a
    // property of the same name there does no harm.
    if (property == boundProperty)
        refresh();
}

juce::Path GadgetKnob::getKnobPath() const
{
    const auto d = (float) std::min (getWidth(), getHeight());
    juce::Path path;
    // Uses getBounds, so the path is in the parent's coordinates, unlike paint.
    path.addEllipse (juce::Rectangle<float> (d, d).withCentre (getBounds().toFloat().getCentre()));
    return path;
}

float GadgetKnob::angleToValue (float angle) const
{
    return minimum + (angle - startAngle) / sweep * (maximum - minimum);
}

float GadgetKnob::valueToAngle (float v) const
{
    // An empty range would divide by zero, so the dot rests at the start angle.
    if (maximum == minimum)
        return startAngle;
    return (v - minimum) / (maximum - minimum) * sweep + startAngle;
}

void GadgetKnob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const juce::Point<float> centre (w / 2.0f, h / 2.0f);
    const auto r = std::min (w, h) / 2.0f;
    const auto circle = [&] (float radius) { return juce::Rectangle<float> (2 * radius, 2 * radius).withCentre (centre); };

    g.setColour (juce::Colour (0xff666666));
    g.fillEllipse (circle (r));
    g.setColour (juce::Colours::white);
    g.drawEllipse (circle (r - 1.5f), 3.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffbbbbbb), w, 0.0f, juce::Colours::white, 0.0f, h, false));
    g.fillEllipse (circle (r - 6.0f));

    const auto angle = valueToAngle (value);
    // Angle 0 points up and grows clockwise, hence sine for x and minus cosine for y.
    const juce::Point<float> tip (centre.x + (r - 1.5f) * std::sin (angle), centre.y - (r - 1.5f) * std::cos (angle));
    g.setColour (juce::Colour (0xff808080));
    g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (tip));
}

void GadgetKnob::mouseDrag (const juce::MouseEvent& e)
{
    const auto offset = e.position - juce::Point<float> ((float) getWidth() / 2.0f, (float) getHeight() / 2.0f);
    // Near the centre a tiny movement would swing the angle wildly, so it is ignored.
    if (offset.getDistanceFromOrigin() <= 10.0f)
        return;

    constexpr auto pi = juce::MathConstants<float>::pi;
    // The quarter turn moves zero from the right to the top. A pointer straight to the left gives
    // pi, then 3/2 pi, which wraps to -pi/2.
    auto angle = std::atan2 (offset.y, offset.x) + pi / 2.0f;
    if (angle > pi)
        angle -= 2.0f * pi;
    else if (angle <= -pi)
        angle += 2.0f * pi;

    // Angles beyond the sweep end up at a limit; sorting the limits keeps this valid when minimum
    // is above maximum.
    const auto newValue = juce::jlimit (std::min (minimum, maximum), std::max (minimum, maximum), angleToValue (angle));
    if (boundTree.isValid())
        boundTree.setProperty (boundProperty, (double) newValue, nullptr);
}
