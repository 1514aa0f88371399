#pragma once

#include "products/lmv/state/LmvTempoState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** The tempo header's chomp switch ("chompMode"): while on, tempo strokes bite snap cells out of
    the curve and the curve returns to its earlier level after them. */
class ChompBtn : public juce::Component, private juce::ValueTree::Listener, public juce::SettableTooltipClient
{
public:
    explicit ChompBtn (LmvTempoState& tempoState);
    ~ChompBtn() override;

    bool isOn() const { return on; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

    juce::Colour offColour { 0xfff9b233 }, onColour { 0xfff49f16 }, outlineColour { 0xff432918 };
    std::unique_ptr<juce::Drawable> icon;
    bool on = true;
    LmvTempoState tempoState;
    // Listeners belong to one ValueTree object, so the control keeps the one it listens to.
    juce::ValueTree stateTree;
};
} // namespace lmv
