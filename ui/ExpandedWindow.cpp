/*
 * Constructs the component and picks a border colour from the active flag alone.
 */
#include "ExpandedWindow.h"

namespace gui
{
ExpandedWindow::ExpandedWindow() = default;

juce::Colour ExpandedWindow::getBorderColour (bool active) const
{
    return active ? juce::Colours::black : juce::Colours::transparentBlack;
}
} // namespace gui
