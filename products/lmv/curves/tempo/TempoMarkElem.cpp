/*
 * Shows one mark as a labelled box whose left edge is the mark's position, whose top is its value
 * and whose width is its span. Position and size are worked out from the point on each getBounds
 * call, so paint follows edits to it. The lane supplies the conversions to x and y, and gets a
 * callback when the point's muted property changes.
 */
#include "products/lmv/curves/tempo/TempoMarkElem.h"

#include "products/lmv/editor/lanes/ILane.h"
#include "products/lmv/model/CurvePoint.h"
#include "products/lmv/state/SaturatingInt.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace lmv
{
TempoMarkElem::TempoMarkElem (ILane* lane, std::function<float (float)> valueToYToUse,
                              std::function<void()> onMutedChangedToUse, juce::ValueTree pointToShow)
    : LaneElem (lane), point (std::move (pointToShow)),
      valueToY (std::move (valueToYToUse)), onMutedChanged (std::move (onMutedChangedToUse))
{
    // Registered on the member, since listeners belong to one ValueTree object and the destructor
    // must remove this one from the same object.
    point.addListener (this);
    const auto at = Poser::fromTree (point);
    startTick = owner->toGlobalTicks (at.barId, at.pos);
    if (const int span = spanTicks(); span > 0)
        setFixedWidth (owner->ticksToWidth (span));
    else
        clearFixedWidth();
}

TempoMarkElem::~TempoMarkElem() { point.removeListener (this); }

// The distance from the mark to its end in global ticks, so it may cross bars: a start at 3840 and
// an end at 5760 give 1920. No end gives 0, and an end before the start gives a negative number,
// which callers treat as no span.
int TempoMarkElem::spanTicks() const
{
    const auto end = Poser::fromString (point[sid::spanToPoser].toString());
    if (end.isNull())
        return 0;
    // Both bars through the lane, which finds a bar at once; the score walks its bar list.
    const auto at = Poser::fromTree (point);
    // Subtracted in 64 bits, because two ticks far apart could overflow an int before the clamp.
    return clampToInt ((juce::int64) owner->toGlobalTicks (end.barId, end.pos) - owner->toGlobalTicks (at.barId, at.pos));
}

juce::Rectangle<float> TempoMarkElem::getBounds()
{
    const auto at = Poser::fromTree (point);
    const int span = spanTicks();
    return { owner->barPosToX (at.barId, at.pos), valueToY ((float) (double) point.getProperty (sid::val, 0.0)),
             span >= 1 ? owner->ticksToWidth (span) : widthWithoutSpan, boxHeight };
}

void TempoMarkElem::paint (juce::Graphics& g)
{
    const auto b = getBounds();
    const bool muted = CurvePoint (point).isMuted();
    // Halves the opacity of text and border while muted; the fill keeps its colour, so the box
    // still covers what lies beneath as before.
    const auto fade = [muted] (juce::Colour c) { return muted ? c.withAlpha ((juce::uint8) 0x80) : c; };

    g.setColour (fillColour);
    gfx::fillRoundedRect (g, b, 1.0f, true, true, true, true);
    g.setColour (fade (textColour));
    gfx::setFont (g, 3);
    labelLine.draw (g, point[sid::label].toString(), b.reduced (4.0f), juce::Justification::centredLeft, true);
    g.setColour (fade (borderColour));
    gfx::drawRoundedRect (g, b, 1.0f, 1.0f, true, true, true, true);
}

void TempoMarkElem::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The callback may be empty, and other properties do not trigger it.
    if (property == sid::muted && onMutedChanged)
        onMutedChanged();
}
} // namespace lmv
