#pragma once

#include "products/lmv/state/LmvTempoState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

namespace lmv
{
/** The rounding lever of the tempo header ("togglePosition"): thrown to the top the tempo tool
    draws whole BPM, in the middle half BPM, at the bottom two decimals. */
class ToggleSizeKnob : public juce::Component, private juce::ValueTree::Listener
{
public:
    class Lever : public juce::Component
    {
    public:
        explicit Lever (const int* knobPosition);

        std::function<void()> onPositionChosen;
        /** Shows the drawing of the knob's position. */
        void showPosition();
        /** 1, 2 or 3 for a press in the top, middle or bottom third. */
        int positionAt (int y) const;

        void resized() override;
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;

        int chosen = 2;

    private:
        std::array<std::unique_ptr<juce::Drawable>, 3> drawings;
        const int* position;
    };

    explicit ToggleSizeKnob (LmvTempoState& tempoState);
    ~ToggleSizeKnob() override;

    int getPosition() const { return position; }
    Lever& getLever() { return lever; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void readPosition();
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

    int baseHeight = 5, baseWidth = 40, springWidth = 34, springTop = 40, leverWidth = 45, leverHeight = 75;
    juce::Colour springColour { 0x99432918 };
    LmvTempoState tempoState;
    // Listeners belong to one ValueTree object, so the control keeps the one it listens to.
    juce::ValueTree stateTree;
    int position = 2;
    Lever lever { &position };
};
} // namespace lmv
