/*
 * Finds the display for a window and shifts the window's corner into its user area.
 */
#include "ui/ScreenPlacement.h"

namespace gfx
{
juce::Point<int> placeOnScreen (juce::Rectangle<int> bounds)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (bounds);
    if (display == nullptr)
        return bounds.getPosition();
    const auto area = display->userArea;
    // jmax comes last so the left edge wins: 1200 wide in 0 to 1000 gives -200, then 0.
    const auto x = juce::jmax (area.getX(), juce::jmin (bounds.getX(), area.getRight() - bounds.getWidth()));
    const auto y = juce::jmax (area.getY(), juce::jmin (bounds.getY(), area.getBottom() - bounds.getHeight()));
    return { x, y };
}
} // namespace gfx
