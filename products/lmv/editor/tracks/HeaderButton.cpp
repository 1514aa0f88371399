/*
 * Keeps the on state of a header toggle and paints it; it handles no presses itself. A change made
 * through setOn() triggers the repaint that shows it.
 */
#include "products/lmv/editor/tracks/HeaderButton.h"

#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace lmv::header
{
namespace
{
constexpr int captionFont = 15;
constexpr float corner = 4.0f;
} // namespace

HeaderButton::HeaderButton (const juce::String& text, juce::Colour on) : caption (text), onColour (on)
{
    setSize (size, size);
}

void HeaderButton::setOn (bool on)
{
    // Setting the same state again costs no repaint, so callers may refresh freely.
    if (isOn() != on)
    {
        state = on ? 1 : 0;
        repaint();
    }
}

void HeaderButton::paint (juce::Graphics& g)
{
    // One pixel is left free at the right and bottom: a 21-pixel button gets a 20-pixel face and
    // an 18-pixel caption box. The clamps keep sizes from going negative before layout.
    const int w = std::max (0, getWidth() - 1);
    const int h = std::max (0, getHeight() - 1);
    gfx::RaisedStyle style;
    style.face = isOn() ? onColour : juce::Colour (0xff666666);
    style.cornerSize = corner;
    if (isOn())
        style.glow = onColour.withAlpha (0.2f);
    gfx::fillRaised (g, juce::Rectangle<int> (0, 0, w, h).toFloat(), style);

    g.setColour (isOn() ? juce::Colour (0xdd000000) : juce::Colour (0xffcccccc));
    gfx::setFont (g, captionFont);
    g.drawText (caption, juce::Rectangle<int> (1, 0, std::max (0, w - 2), std::max (0, h - 2)),
                juce::Justification::centred, true);
}
} // namespace lmv::header
