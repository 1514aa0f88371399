#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The large round picture button with which a panel starts its main action. Only the disc of
    radius 60 around (60, 60) takes the mouse. */
class GadgetMainButton : public juce::Component
{
public:
    GadgetMainButton();

    /** Called on mouse down. */
    std::function<void()> onPress;

    void setGradient (juce::ColourGradient gradient) { discGradient = std::move (gradient); }

    enum MouseState { idle = 0, hovered = 1, pressed = 2 };
    int getMouseState() const { return mouseState; }

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    juce::Image back, front;
    juce::ColourGradient discGradient;
    int mouseState = idle;
    bool hover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GadgetMainButton)
};
