#include "WidgetTestHelpers.h"

#include "TestSupport.h"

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
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return;

    const auto mods = buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
    static juce::int64 time = juce::Time::currentTimeMillis();
    time += 20;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, windowPoint, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, time);
}

void clickOnScreen (juce::Component& window, juce::Point<int> screenPoint)
{
    const auto point = window.getLocalPoint (nullptr, screenPoint).toFloat();
    juce::Component::SafePointer<juce::Component> safeWindow (&window);
    sendMouse (window, point, true);
    // The press may have deleted the window it landed on.
    if (safeWindow != nullptr)
        sendMouse (window, point, false);
}

juce::Image snapshot (juce::Component& component, const juce::String& name)
{
    auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    writeSnapshot (image, "widgets_" + name);
    return image;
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
