/*
 * Draws the tempo tab and flips the tempo state's show property on a press. The tab keeps no open
 * flag of its own, so a change made elsewhere counts at the next press.
 */
#include "products/lmv/curves/tempo/TempoTab.h"

#include "products/lmv/state/ScoreIds.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace lmv
{
namespace
{
const juce::String trayOpen { "showTempo" };
}

TempoTab::TempoTab (juce::ValueTree state) : tempoState (std::move (state)) {}

void TempoTab::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xfff9b233));
    gfx::fillRoundedRect (g, b, 5.0f, true, true, false, false);
    // The outline runs past the bottom edge, so only the top and the sides show.
    g.setColour (juce::Colour (0x66000000));
    gfx::drawRoundedRect (g, b.withHeight (b.getHeight() + 2.0f), 5.0f, 1.0f, true, true, false, false);
    g.setColour (juce::Colour (0xff000000));
    gfx::setFont (g, 8);
    g.drawText ("TEMPO", getLocalBounds(), juce::Justification::centred, false);
}

void TempoTab::mouseDown (const juce::MouseEvent&)
{
    // Any value other than trayOpen counts as closed, so a press then opens the tray.
    const bool open = tempoState[sid::show].toString() == trayOpen;
    tempoState.setProperty (sid::show, open ? juce::String() : trayOpen, nullptr);
}
} // namespace lmv
