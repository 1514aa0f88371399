/*
 * Lays out five tempo controls at fixed places on a coloured strip and writes the captions for
 * three of them. The controls share one tempo state, handed to them at construction, and handle
 * their own input. Only the lever's height and the pendulum's x depend on the header's size.
 */
#include "products/lmv/curves/tempo/TempoHeader.h"

#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace lmv
{
TempoHeader::TempoHeader (LmvTempoState& state)
    : tempoState (state), pendulum (tempoState), snapCombo (tempoState), reachShapeSwitch (tempoState), chompBtn (tempoState),
      toggleSizeKnob (tempoState)
{
    for (auto* control : std::initializer_list<juce::Component*> { &pendulum, &snapCombo, &reachShapeSwitch, &chompBtn, &toggleSizeKnob })
        addAndMakeVisible (control);
}

void TempoHeader::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    g.fillAll (juce::Colour (0xff333333));
    g.setColour (faceColour);
    // One corner is rounded, so the dark fill beneath stays visible there.
    gfx::fillRoundedRect (g, b, 10.0f, false, false, true, false);
    g.setColour (textColour);
    gfx::setFont (g, 2);
    // Captions start 16 above their controls and are 20 high, so the controls, painted later as
    // children, cover the lowest 4.
    g.drawText ("SNAP", 10, 0, 40, 20, juce::Justification::centredLeft, false);
    g.drawText ("CHOMP", 10, 35, 40, 20, juce::Justification::centredLeft, false);
    g.drawText ("TYPE", 10, 80, 40, 20, juce::Justification::centredLeft, false);
    g.setColour (juce::Colour (0x22000000));
    gfx::drawRoundedRect (g, b, 10.0f, 1.0f, false, false, true, false);
}

void TempoHeader::resized()
{
    snapCombo.setBounds (10, 16, 40, 20);
    chompBtn.setBounds (10, 51, 40, 30);
    reachShapeSwitch.setBounds (10, 96, 40, 20);
    toggleSizeKnob.setBounds (10, leverTop, 40, getHeight() - leverTop);
    pendulum.setBounds (getWidth() - pendulumWidth - 5, 5, pendulumWidth, pendulumAreaHeight - 10);
}
} // namespace lmv
