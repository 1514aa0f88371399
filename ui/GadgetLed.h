#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A round status lamp: 0 off, 1 the custom colour, 2 yellow, 3 red. It can blink at 2 Hz. */
class GadgetLed : public juce::Component, private juce::Timer
{
public:
    GadgetLed() = default;

    juce::Colour customColour { 0xff00dd37 };

    /** Stores the state; the owner repaints. */
    void setState (int newState) { state = newState; }
    int getState() const { return state; }
    void setBlinking (bool shouldBlink);
    bool isBlinking() const { return blinking; }
    bool isInLitPhase() const { return litPhase; }

    /** The colour drawn now: the state's colour, dimmed in the dark phase of a blink. */
    juce::Colour getCurrentColour() const;

    void paint (juce::Graphics& g) override;

    static constexpr int blinkIntervalMs = 500;

private:
    void timerCallback() override;

    int state = 0;
    bool blinking = false, litPhase = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GadgetLed)
};
