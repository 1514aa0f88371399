#include "WidgetTestHelpers.h"

#include "TestSupport.h"
#include "PeerMouse.h"

#include <cstdlib>

namespace ov::test
{
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> pos,
                               juce::Point<float> downPos, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, downPos, now, 1, dragged);
}

juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> pos)
{
    return mouseEventAt (component, pos, pos);
}

void sendMouse (juce::Component& window, juce::Point<float> windowPoint, bool buttonDown)
{
    sendThroughPeer (window, windowPoint, buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys());
}

void clickOnScreen (juce::Component& window, juce::Point<int> screenPoint)
{
    juce::Component::SafePointer<juce::Component> safeWindow (&window);
    sendMouse (window, window.getLocalPoint (nullptr, screenPoint).toFloat(), true);

    // The press may have deleted the window it landed on or taken it off the desktop (a menu
    // closing on a pick); the release then goes to another window, as the window system would
    // send it, so the button does not stay held for the tests that follow.
    auto* target = safeWindow.getComponent();
    if ((target == nullptr || target->getPeer() == nullptr) && juce::Desktop::getInstance().getNumComponents() > 0)
        target = juce::Desktop::getInstance().getComponent (0);
    if (target != nullptr)
        sendMouse (*target, target->getLocalPoint (nullptr, screenPoint).toFloat(), false);
}

juce::Image snapshot (juce::Component& component, const juce::String& name)
{
    // People compare a magnified copy; the checks probe the one-to-one image.
    writeSnapshot (component.createComponentSnapshot (component.getLocalBounds(), true, 4.0f), "widgets_" + name);
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

bool coloursNear (juce::Colour a, juce::Colour b, int tolerance)
{
    const auto close = [tolerance] (int x, int y) { return std::abs (x - y) <= tolerance; };
    return close (a.getRed(), b.getRed()) && close (a.getGreen(), b.getGreen())
        && close (a.getBlue(), b.getBlue()) && close (a.getAlpha(), b.getAlpha());
}

TestWindow::TestWindow (juce::Rectangle<int> bounds)
{
    setBounds (bounds);
    setOpaque (true);
    addToDesktop (0);
    setVisible (true);
}

TestWindow::~TestWindow()
{
    removeFromDesktop();
}
} // namespace ov::test
