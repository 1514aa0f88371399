/*
 * Draws one hole and turns a press into a request. mouseDown passes the shown state to
 * nextPosition and hands the answer to onClick; it never changes position itself, so the picture
 * stays as it was until setPosition is called.
 */
#include "products/tml/TmlDiagramHole.h"

namespace tml
{
TmlDiagramHole::TmlDiagramHole()
{
    setSize (size, size);
}

void TmlDiagramHole::setPosition (TmlHolePosition newPosition)
{
    JUCE_ASSERT_MESSAGE_THREAD
    position = newPosition;
    repaint();
}

std::optional<TmlHolePosition> TmlDiagramHole::nextPosition (TmlHolePosition current, bool shift)
{
    // Shift leads to HalfCovered from Open or Covered alike. Without Shift only Open becomes
    // Covered, so a half-covered hole goes back to Open.
    if (shift)
        return current == TmlHolePosition::HalfCovered ? std::nullopt : std::optional (TmlHolePosition::HalfCovered);
    return current == TmlHolePosition::Open ? TmlHolePosition::Covered : TmlHolePosition::Open;
}

void TmlDiagramHole::mouseDown (const juce::MouseEvent& e)
{
    if (const auto next = nextPosition (position, e.mods.isShiftDown()); next && onClick)
        onClick (*next);
}

void TmlDiagramHole::paint (juce::Graphics& g)
{
    const juce::Rectangle<float> ellipse (1.5f, 1.5f, 17.0f, 17.0f);
    g.setColour (juce::Colour (0xff333333));
    g.drawEllipse (ellipse, 3.0f);
    if (position == TmlHolePosition::Covered)
        g.fillEllipse (ellipse);
    if (position == TmlHolePosition::HalfCovered)
    {
        juce::Graphics::ScopedSaveState saved (g);
        // The clip spans x 2 to 10 and the ellipse's middle is x 10, so only the left half fills.
        g.reduceClipRegion (2, 2, 8, 17);
        g.fillEllipse (ellipse);
    }
}
} // namespace tml
