#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace gui
{
/** A thumb wheel for a zoom factor. Its range is split at a centre value: turning the wheel by
    the turn range from rest reaches the maximum one way and the minimum the other, so both halves
    get the same travel. Dragging far off the wheel sideways snaps it back to the centre. */
class Zoomer : public juce::Component,
               public juce::ValueTree::Listener
{
public:
    /** Called with each value the user sets. */
    std::function<void (float)> onChange;
    /** 1: turns left-right (vertical ridges, horizontal drags); 0: turns up-down. */
    int horizontal = 1;
    float minimum = 0.0f;
    float maximum = 100.0f;
    float centre = 50.0f;
    float insetY = 0.0f;
    float insetX = 0.0f;
    /** Arc length between ridges, in pixels. */
    float ridgeSpacing = 8.0f;
    float fullTurn = juce::MathConstants<float>::twoPi;
    /** The angle that takes the centre to the maximum (and, negatively, to the minimum). */
    float turnRange = 0.4f * juce::MathConstants<float>::pi;

    Zoomer();
    ~Zoomer() override;

    void setVertical (bool vertical) { horizontal = vertical ? 0 : 1; }
    void setRange (float newMinimum, float newMaximum, float newCentre);

    /** Follows a property of (a copy of) the tree: reads it now and on every change, writes it on drags. */
    void bindTo (juce::ValueTree tree, juce::Identifier property);

    void setValue (float v);
    /** Shows v clamped, but writes and reports v as given. */
    void setValueNotifying (float v);
    float getValue() const { return value; }

    /** -1 at the minimum, 0 at the centre, 1 at the maximum. */
    float normalise (float v) const;
    float getAngle() const;
    float valueForAngle (float angle) const;

    float getDiameter() const { return diameter; }
    float getRidgeStep() const { return ridgeStep; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

private:
    float value = 0.0f;
    float diameter = 0.0f;
    float ridgeStep = -1.0f;
    float angleAtPress = 0.0f;
    std::unique_ptr<juce::ValueTree> boundTree;
    juce::Identifier boundProperty;

    float clampToRange (float v) const;
    void writeBound (float v);
    bool isOffWheel (juce::Point<float> pointer) const;
    void paintRidges (juce::Graphics&, float angle) const;
    void paintMarker (juce::Graphics&, float angle) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Zoomer)
};
} // namespace gui
