/*
 * Wraps HubContent in a native window and sends its "OK" button through closeButtonPressed(), so
 * both ways to close share one path.
 */
#include "app/KitHubWindow.h"

KitHubWindow::KitHubWindow (std::function<void()> onUninstall, std::function<void()> close)
    : juce::DocumentWindow ("Orvanta", juce::Colour (HubContent::backgroundColour), juce::DocumentWindow::closeButton),
      onClose (std::move (close)),
      content (new HubContent (std::move (onUninstall), [this] { closeButtonPressed(); }))
{
    setUsingNativeTitleBar (true);
    // The window now owns and deletes the content; the content member only points to it. False:
    // the window does not take its size from the content.
    setContentOwned (content, false);
    setResizable (true, true);
    centreWithSize (contentWidth, contentHeight);
    setVisible (true);
}

void KitHubWindow::closeButtonPressed()
{
    if (onClose)
        onClose();
}
