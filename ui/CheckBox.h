#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
/** A tri-state check box. A click reports the toggled state through onChange; what the box
    shows changes only when the owner calls setState. */
class CheckBox : public juce::Component
{
public:
    enum State : int
    {
        Ticked = 0,
        Unticked = 1,
        Mixed = 2 // some but not all of a group
    };

    std::function<void (State)> onChange;
    juce::Colour checkColour { 0xff111111 };

    CheckBox();

    void setState (State newState) { state = newState; }
    State getState() const { return state; }

    /** The state a click asks for: a mixed box asks to be ticked. */
    static State toggled (State s);
    void toggle();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    State state = Unticked;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CheckBox)
};
} // namespace ui
