#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui
{
/** A tab header hanging from the top edge: rounded at the bottom, lit while active. Subclasses
    draw their label in paintContent and react to activation in stateChanged. */
class Tab : public juce::Component
{
public:
    juce::Colour colour { 0xff666666 };

    Tab();

    /** Draws the tab's content into the area left by the frame; nothing here. */
    virtual void paintContent (juce::Graphics& g, juce::Rectangle<float> area);
    /** Called when the state really changes; nothing here. */
    virtual void stateChanged (int newState);

    /** 1 = active, 0 = inactive. */
    void setState (int newState);
    int getState() const { return state; }

    void paint (juce::Graphics&) override;

private:
    int state = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tab)
};
} // namespace gui
