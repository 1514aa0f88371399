#include "products/lmv/curves/automation/AuTagElem.h"

#include "products/lmv/curves/automation/AuLane.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "ui/Fonts.h"

namespace lmv::au
{
AuTagElem::AuTagElem (AuLane& owner) : LaneElem (&owner), lane (owner) {}

juce::Rectangle<float> AuTagElem::getBounds()
{
    if (! shown)
        return {};
    const float laneWidth = (float) lane.getWidth();
    const float laneHeight = (float) lane.getHeight();
    const int w = roundEven (width);
    const int x = roundEven (lane.poserToX (position) - width / 2.0f);
    const int above = roundEven (y - tagHeight);
    const int top = above < 0 ? roundEven (y + tagHeight) : above;
    // Near an edge the tag is pushed inside the lane rather than cut off.
    const float clampedX = juce::jlimit (0.0f, std::max (0.0f, laneWidth - (float) w), (float) x);
    const float clampedY = juce::jlimit (0.0f, std::max (0.0f, laneHeight - tagHeight), (float) top);
    return { clampedX, clampedY, std::min ((float) w, laneWidth), std::min (tagHeight, laneHeight) };
}

void AuTagElem::paint (juce::Graphics& g)
{
    if (! shown)
        return;
    const auto bounds = getBounds();
    const bool lit = hovered || pressed;
    g.setColour (lit ? colour : juce::Colour (0x99ffffff));
    g.fillRoundedRectangle (bounds, 3.0f);
    g.setColour (lit ? juce::Colour (0xffffffff) : colour);
    g.setFont (gfx::getFont (13));
    g.drawText (text, bounds, juce::Justification::centred, true);
}

void AuTagElem::setShown (bool shouldShow)
{
    shown = shouldShow;
    lane.repaint();
}

void AuTagElem::setHovered (bool isHovered)
{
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
