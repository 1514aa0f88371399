/*
 * Provides a pressable face that carries a node type number, and two ready-made kinds: 1 for jump
 * and 2 for ramp. The button does not change its own look when pressed; its owner does that
 * through setDimmed.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lmv
{
/** One half of the node-type switch: a labelled face, dimmed while its type is not chosen. */
class SwitchButton : public juce::Component
{
public:
    SwitchButton (int nodeType, juce::String labelText) : label (std::move (labelText)), type (nodeType) {}

    void setDimmed (bool shouldDim);
    bool isDimmed() const { return dimmed; }
    int getType() const { return type; }
    const juce::String& getLabel() const { return label; }

    // Acts on the press, not the release. The empty default handler makes the call valid before an
    // owner sets one.
    void mouseDown (const juce::MouseEvent&) override { onClick(); }
    void paint (juce::Graphics& g) override;

    std::function<void()> onClick = [] {};

private:
    juce::String label;
    bool dimmed = true;
    int type;
};

class SwitchButtonJump final : public SwitchButton
{
public:
    SwitchButtonJump() : SwitchButton (1, "Jump") {}
};

class SwitchButtonRamp final : public SwitchButton
{
public:
    SwitchButtonRamp() : SwitchButton (2, "Ramp") {}
};
} // namespace lmv
