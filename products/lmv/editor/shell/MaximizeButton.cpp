/*
 * Flips the window's full screen state as soon as the mouse goes down, and picks the icon from the
 * state read afresh at each paint.
 */
#include "products/lmv/editor/shell/MaximizeButton.h"

#include "products/lmv/editor/shell/ShellIcons.h"
#include "ui/Painters.h"

namespace lmv
{
MaximizeButton::MaximizeButton (juce::ResizableWindow& windowToToggle) : window (&windowToToggle) {}

void MaximizeButton::mouseDown (const juce::MouseEvent& e)
{
    juce::TextButton::mouseDown (e);
    // The SafePointer turns null once the window is deleted; a click then only repaints.
    if (window != nullptr)
        window->setFullScreen (! window->isFullScreen());
    repaint();
}

void MaximizeButton::paintButton (juce::Graphics& g, bool hovered, bool)
{
    const auto bounds = getLocalBounds().toFloat();
    const juce::Colour base (baseColour);
    g.setColour (hovered ? base.brighter (0.2f) : base);
    g.fillRoundedRectangle (bounds, 2.0f);
    g.setColour (juce::Colour (0x66000000));
    gfx::drawRoundedRect (g, bounds, 4.0f, 1.0f, true, true, false, false);

    const bool fullScreen = window != nullptr && window->isFullScreen();
    const auto icon = fullScreen ? icons::getRestore() : (hovered ? icons::getMaximizeHover() : icons::getMaximize());
    // Centres icons of different sizes: in a 31 px wide button the 21 px restore icon starts at x
    // = 5.
    g.drawImageAt (icon, (getWidth() - icon.getWidth()) / 2, (getHeight() - icon.getHeight()) / 2);
}
} // namespace lmv
