#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::test
{
/** A left-button mouse event on the component, at pos, pressed at downPos. */
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> pos,
                               juce::Point<float> downPos, bool dragged = false);
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> pos);

/** Sends a mouse move (with the left button held or not) to the peer of a window on the desktop,
    at a point in the window's coordinates, so it takes the whole framework route. */
void sendMouse (juce::Component& window, juce::Point<float> windowPoint, bool buttonDown);

/** Presses and releases the left button at a screen point through the peer of a window on
    the desktop, so the press takes the whole framework route (global listeners included). */
void clickOnScreen (juce::Component& window, juce::Point<int> screenPoint);

/** Renders the component at its size for checks, and leaves a magnified PNG for people to look at. */
juce::Image snapshot (juce::Component& component, const juce::String& name);

/** True when each channel of the two colours differs by at most the tolerance (renderer rounding). */
bool coloursNear (juce::Colour a, juce::Colour b, int tolerance = 2);

/** A top-level window for tests that need real desktop windows; placed near the screen's corner. */
class TestWindow : public juce::Component
{
public:
    explicit TestWindow (juce::Rectangle<int> bounds);
    ~TestWindow() override;
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
};
} // namespace ov::test
