#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv::header
{
/** The small square toggle of a track header: a raised face with a one-letter caption, lit in
    its on colour while on. Subclasses decide what a press does. */
class HeaderButton : public juce::Component
{
public:
    static constexpr int size = 21;

    HeaderButton (const juce::String& caption, juce::Colour onColour);

    bool isOn() const { return state == 1; }
    void setOn (bool on);

    void paint (juce::Graphics& g) override;

private:
    juce::String caption;
    juce::Colour onColour;
    int state = 0;
};
} // namespace lmv::header
