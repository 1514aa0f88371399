/*
 * Keeps the state of a lane's value tag and draws it. The bounds are worked out afresh on each
 * call, so painting and hit tests use the same rectangle.
 */
#include "products/lmv/curves/automation/AuTagElem.h"

#include "products/lmv/curves/automation/AuLane.h"
#include "products/lmv/curves/automation/ValueTag.h"

namespace lmv::au
{
AuTagElem::AuTagElem (AuLane& owner) : LaneElem (&owner), lane (owner) {}

juce::Rectangle<float> AuTagElem::getBounds()
{
    // An empty rectangle contains no point, so a hidden tag cannot be hit.
    if (! shown)
        return {};
    return valueTag::bounds (lane, lane.poserToX (position), width, y);
}

void AuTagElem::paint (juce::Graphics& g)
{
    if (! shown)
        return;
    const bool lit = hovered || pressed;
    valueTag::paint (g, getBounds(), lit ? colour : juce::Colour (0x99ffffff), lit ? juce::Colour (0xffffffff) : colour, text);
}

void AuTagElem::setShown (bool shouldShow)
{
    shown = shouldShow;
    lane.repaint();
}

void AuTagElem::setHovered (bool isHovered)
{
    // Hovering is reported on repeated mouse moves, so the lane is repainted only on a change.
    if (hovered == isHovered)
        return;
    hovered = isHovered;
    lane.repaint();
}

void AuTagElem::setPressed (bool isPressed)
{
    pressed = isPressed;
    lane.repaint();
}
} // namespace lmv::au
