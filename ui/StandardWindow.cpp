/*
 * Runs a simple window panel whose setters store its look, update the opaque flag where it depends
 * on them, and request a repaint. The window is registered as a listener to itself, so a resize
 * puts the close button back in its corner and a move on the desktop records the position in the
 * state tree.
 */
#include "ui/StandardWindow.h"

#include "ui/Painters.h"

juce::ColourGradient StandardWindow::CloseButtonColours::getGradient()
{
    // The gradient runs from y = 0 to y = 1, a unit height rather than the button's pixel size.
    return juce::ColourGradient (getColour(), 0.0f, 0.0f, getShadeColour(), 0.0f, 1.0f, false);
}

StandardWindow::StandardWindow (const juce::String& name) : juce::Component (name)
{
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addChildComponent (closeButton);
    addComponentListener (this);
    updateOpacity();
}

StandardWindow::~StandardWindow()
{
    removeComponentListener (this);
}

void StandardWindow::updateOpacity()
{
    // An opaque component promises JUCE to cover all its pixels, so that what lies behind need not
    // be painted. Rounded corners or an alpha below 1 would break that promise.
    setOpaque (! raised && cornerRadius == 0.0f && alpha == 1.0f);
}

void StandardWindow::setRaised (bool shouldBeRaised)
{
    raised = shouldBeRaised;
    updateOpacity();
    repaint();
}

void StandardWindow::setBackgroundColour (juce::Colour c)
{
    background = c;
    repaint();
}

void StandardWindow::setAlpha (float newAlpha)
{
    alpha = juce::jlimit (0.0f, 1.0f, newAlpha);
    updateOpacity();
    repaint();
}

void StandardWindow::setCornerRadius (float radius)
{
    cornerRadius = std::max (radius, 0.0f);
    updateOpacity();
    repaint();
}

void StandardWindow::placeCloseButton()
{
    // A 300 px wide window puts the button at x 272 to 292, 8 px from the right edge.
    closeButton.setBounds (getWidth() - 28, 8, 20, 20);
    closeButton.toFront (false);
}

void StandardWindow::setCloseButtonVisible (bool shouldBeVisible)
{
    closeButton.setVisible (shouldBeVisible);
    placeCloseButton();
}

void StandardWindow::paint (juce::Graphics& g)
{
    if (alpha <= 0.0f)
        return;
    // The layer applies alpha once to the finished panel, so overlapping shapes do not show
    // through each other. It must be ended below under the same condition.
    if (alpha < 1.0f)
        g.beginTransparencyLayer (alpha);

    const auto bounds = getLocalBounds().toFloat();
    if (raised)
    {
        gfx::fillRaised (g, bounds, { background, cornerRadius });
    }
    else
    {
        g.setColour (background);
        gfx::fillRoundedRect (g, bounds, cornerRadius, true, true, true, true);
    }

    if (alpha < 1.0f)
        g.endTransparencyLayer();
}

void StandardWindow::mouseDown (const juce::MouseEvent& e)
{
    if (draggable)
        dragger.startDraggingComponent (this, e);
}

void StandardWindow::mouseDrag (const juce::MouseEvent& e)
{
    if (draggable)
        dragger.dragComponent (this, e, nullptr);
}

void StandardWindow::componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized)
{
    if (wasResized)
        placeCloseButton();
    // Positions are recorded for desktop windows with a state tree attached; the null undo manager
    // keeps moves out of any undo history.
    if (wasMoved && state.isValid() && isOnDesktop())
    {
        const auto screen = getScreenPosition();
        state.setProperty ("x", screen.x, nullptr);
        state.setProperty ("y", screen.y, nullptr);
    }
}
