#pragma once

#include "products/cvn/Pedaling.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvn
{
/** One pedal of the pedalboard: a track with a knob at the top (flat), middle (natural) or
    bottom (sharp); a press or drag in a third of its height moves the pedal there. */
class CvnPedalboardSlider final : public juce::Component
{
public:
    explicit CvnPedalboardSlider (juce::String pedalLetter);

    /** Called with the letter and the new position when a press or drag changes the pedal. */
    std::function<void (const juce::String&, CvnPedalPosition)> onChange;

    void setPosition (CvnPedalPosition newPosition);
    CvnPedalPosition getPosition() const noexcept { return position; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    static constexpr int trackWidth = 12, knobMargin = 10;

private:
    void moveTo (int y);

    juce::String letter;
    CvnPedalPosition position = pedalNatural;
    juce::Image knob;
};
} // namespace cvn
