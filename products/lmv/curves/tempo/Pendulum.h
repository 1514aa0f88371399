#pragma once

#include "products/lmv/curves/tempo/PendulumWeight.h"
#include "products/lmv/state/LmvTempoState.h"

namespace lmv
{
/** The tempo header's range control: a rod with a 0..200 BPM scale and two weights that set the
    tempo lane's visible range ("bpmViewRange") in steps of 20 BPM. The range never gets narrower
    than 20 BPM; the high end goes past 200 only when it already was at or above 200 when grabbed. */
class Pendulum : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit Pendulum (LmvTempoState& tempoState);
    ~Pendulum() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The scale: y of a BPM value and the BPM under a y. */
    float yOf (float bpm) const;
    float bpmAt (float y) const;

    void dragHighTo (float y);
    void dragLowTo (float y);
    void pressHigh();

    PendulumWeight& getLowWeight() { return lowWeight; }
    PendulumWeight& getHighWeight() { return highWeight; }

private:
    int usableHeight() const;
    int snapToStep (float y) const;
    void readRange();
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

    LmvTempoState tempoState;
    // Listeners belong to one ValueTree object, so the control keeps the one it listens to.
    juce::ValueTree stateTree;
    PendulumWeight lowWeight { true, &low }, highWeight { false, &high };
    int low = 0, high = 200;
    int rodWidth = 10, weightHeight = 22, scaleMaximum = 200, topMargin = 15, bottomMargin = 10, step = 20;
    juce::Colour rodColour { 0xff995939 }, outlineColour { 0xff4c2b0f };
    bool highUnbounded = true;
};
} // namespace lmv
