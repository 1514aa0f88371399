#pragma once

#include "products/lmv/state/LmvTempoState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** The tempo header's two-way switch for how drawn nodes are reached ("nodeReachShape"): the left
    half jumps ("J"), the right half ramps ("R"). The chosen half looks pressed. */
class NodeReachShapeSwitch : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit NodeReachShapeSwitch (LmvTempoState& tempoState);
    ~NodeReachShapeSwitch() override;

    int getIndex() const { return index; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    void readIndex();
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

    juce::Colour raisedColour { 0xfff9b233 }, pressedColour { 0xfff49f16 }, outlineColour { 0xff432918 };
    int index = 0;
    LmvTempoState tempoState;
    // Listeners belong to one ValueTree object, so the control keeps the one it listens to.
    juce::ValueTree stateTree;
    std::unique_ptr<juce::Drawable> stepIcon, rampIcon;
};
} // namespace lmv
