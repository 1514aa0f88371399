#pragma once

#include "ui/IGadget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The 20 x 20 close tab in a gadget's top-right corner. Clicks on release, wherever the mouse is
    released. */
class GadgetCloseButton : public juce::Component
{
public:
    explicit GadgetCloseButton (IGadget& gadget);

    std::function<void()> onClick;

    bool isPressed() const { return pressed; }
    bool isHovered() const { return hovered; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    bool pressed = false, hovered = false;
    juce::Image icon;
    IGadget& gadget;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GadgetCloseButton)
};
