#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lmv
{
/** One weight of the pendulum, showing its end of the visible BPM range. Each weight is wider on
    the side away from the other. */
class PendulumWeight : public juce::Component
{
public:
    /** value points at the pendulum's low or high end. */
    PendulumWeight (bool isLowWeight, const int* value);

    std::function<void (const juce::MouseEvent&)> onDrag, onPress;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    static juce::Path outline (float width, float height, bool low);

private:
    int lowFlag;
    const int* value;
    int scaleMaximum = 200;
    juce::Colour textColour { 0xffffffff }, overRangeTextColour { 0xfff7d194 };
};
} // namespace lmv
