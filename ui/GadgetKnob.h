#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A rotary knob bound to a numeric property. It sweeps 270 degrees, 0 pointing up, clockwise
    positive; the bottom quarter is a dead gap. It moves only through the property. */
class GadgetKnob : public juce::Component, private juce::ValueTree::Listener
{
public:
    GadgetKnob() = default;
    ~GadgetKnob() override;

    float value = 1.0f, minimum = 0.0f, maximum = 1.0f;

    void bindTo (juce::ValueTree tree, const juce::Identifier& property);
    void refresh();

    /** A circle of the knob's diameter, in the parent's coordinates (for shadows). */
    juce::Path getKnobPath() const;

    float valueToAngle (float v) const;
    float angleToValue (float angle) const;

    void paint (juce::Graphics& g) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    static constexpr float sweep = juce::MathConstants<float>::pi * 1.5f;
    static constexpr float startAngle = -juce::MathConstants<float>::pi * 0.75f;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    juce::ValueTree boundTree;
    juce::Identifier boundProperty;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GadgetKnob)
};
