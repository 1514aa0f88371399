/*
 * Holds the strip's controls by value and hands out references to them, which stay valid as long
 * as the header lives. The layout numbers and colours kept here are read by resized and paint.
 */
#pragma once

#include "products/lmv/curves/tempo/ChompBtn.h"
#include "products/lmv/curves/tempo/NodeReachShapeSwitch.h"
#include "products/lmv/curves/tempo/Pendulum.h"
#include "products/lmv/curves/tempo/TempoComboSnap.h"
#include "products/lmv/curves/tempo/ToggleSizeKnob.h"

namespace lmv
{
/** The tempo tray's left strip: snap, chomp, reach shape, the rounding lever and the pendulum. */
class TempoHeader : public juce::Component
{
public:
    explicit TempoHeader (LmvTempoState& tempoState);

    void paint (juce::Graphics& g) override;
    void resized() override;

    Pendulum& getPendulum() { return pendulum; }
    TempoComboSnap& getSnapCombo() { return snapCombo; }
    NodeReachShapeSwitch& getReachShapeSwitch() { return reachShapeSwitch; }
    ChompBtn& getChompBtn() { return chompBtn; }
    ToggleSizeKnob& getToggleSizeKnob() { return toggleSizeKnob; }

private:
    juce::Colour faceColour { 0xfff9b233 }, textColour { 0xff432918 };
    // resized keeps 5 free above and below the pendulum, so an area of 200 gives it a height of
    // 190.
    int pendulumWidth = 40, pendulumAreaHeight = 200, leverTop = 120;
    // Declared before the controls because members are built in this order and the constructor
    // passes it to each of them.
    LmvTempoState tempoState;
    Pendulum pendulum;
    TempoComboSnap snapCombo;
    NodeReachShapeSwitch reachShapeSwitch;
    ChompBtn chompBtn;
    ToggleSizeKnob toggleSizeKnob;
};
} // namespace lmv
