#pragma once

#include "products/vrnt/IVarnet.h"
#include "products/vrnt/IVrnKnob.h"
#include "products/vrnt/VrnKnobPlate.h"
#include "products/vrnt/VrnKnobPointer.h"
#include "products/vrnt/VrnState.h"

#include <optional>

namespace vrnt
{
/** The destination knob: fifteen positions, the major tonics of the circle of fifths in key mode
    and the intervals from a unison to a seventh either way in interval mode. Dragging the pointer
    writes the chosen key or interval into the state. */
class VrnKnob final : public IVrnKnob, public juce::Component, private juce::ValueTree::Listener
{
public:
    VrnKnob (IVarnet& product, juce::ValueTree state);
    ~VrnKnob() override;

    static constexpr int numPositions = 15;

    /** The position a drag points at, from its offset to the knob's centre; none within 10 px. */
    static std::optional<int> positionForOffset (int dx, int dy);
    static const char* tonicAt (int index);
    /** The interval number of a position; 0 for position 0, which has none. */
    static int intervalNumberAt (int index);

    int getNumPositions() const override { return numPositions; }
    const juce::String& getPositionLabel (int index) const override;
    bool isSourcePosition (int index) const override;
    int getCurrentPosition() const noexcept { return currentPosition; }
    const juce::Component& getPointer() const noexcept { return pointer; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void refresh();
    void choosePosition (int index);
    void placePointer();

    IVarnet& product;
    VrnState state;
    int currentPosition = 0;
    std::optional<int> lastHandledPosition;
    int cachedMode = keyMode;
    int cachedKeyType = majorKeyType;
    juce::StringArray majorLabels, minorLabels, intervalLabels;
    VrnKnobPointer pointer;
    VrnKnobPlate plate { *this, state.tree };
};
} // namespace vrnt
