/*
 * Offers four combos whose choices live in one shared ValueTree. Picking an item writes its id to
 * the tree, the tree's listener callback runs refresh, and refresh reads all four ids back and
 * decides which second-row combo is visible. A change made to the tree elsewhere takes the same
 * path, so the tree alone decides what the panel shows.
 */
#include "products/otr/OtrOptionsPanel.h"

#include "products/otr/OtrState.h"
#include "ui/Fonts.h"

namespace otr
{
OtrOptionsPanel::OtrOptionsPanel (juce::ValueTree s) : state (std::move (s))
{
    // The first text is the id that goes into the tree, the second the caption. The id must match
    // what refresh compares with: "Mp3", not "MP3".
    formatCombo.addItem ("Default", "Default");
    formatCombo.addItem ("Wav", "WAV");
    formatCombo.addItem ("Aiff", "AIFF");
    formatCombo.addItem ("Mp3", "MP3");
    bitDepthCombo.addItem ("Default", "Default");
    for (auto bits : { 16, 24, 32 })
        bitDepthCombo.addItem (juce::String (bits) + "bit", juce::String (bits) + "-bit");
    bitRateCombo.addItem ("Default", "Default");
    for (auto rate : { 320, 256, 224, 192, 160, 128, 112, 96, 80 })
        bitRateCombo.addItem (juce::String (rate) + "kbps", juce::String (rate) + " kbps");
    sampleRateCombo.addItem ("Default", "Default");
    sampleRateCombo.addItem ("44.1khz", "44.1 kHz");
    sampleRateCombo.addItem ("48khz", "48 kHz");

    bind (formatCombo, OtrState::audioFormat);
    bind (bitDepthCombo, OtrState::bitDepth);
    bind (bitRateCombo, OtrState::bitRate);
    bind (sampleRateCombo, OtrState::sampleRate);
    // The combos were added hidden, so this first refresh is what makes them appear; the listener
    // reports only later changes.
    state.addListener (this);
    refresh();
}

OtrOptionsPanel::~OtrOptionsPanel()
{
    state.removeListener (this);
}

void OtrOptionsPanel::bind (ui::Combo& combo, const juce::Identifier& property)
{
    // The function outlives this call, so it keeps its own copy of the property rather than the
    // reference.
    combo.onChange = [this, property] (juce::String id) { state.setProperty (property, id, nullptr); };
    addChildComponent (combo);
}

void OtrOptionsPanel::refresh()
{
    formatCombo.setSelectedId (OtrState::option (state, OtrState::audioFormat));
    bitDepthCombo.setSelectedId (OtrState::option (state, OtrState::bitDepth));
    bitRateCombo.setSelectedId (OtrState::option (state, OtrState::bitRate));
    sampleRateCombo.setSelectedId (OtrState::option (state, OtrState::sampleRate));
    const bool mp3 = OtrState::option (state, OtrState::audioFormat) == "Mp3";
    secondRowLabel = mp3 ? "BIT RATE" : "BIT DEPHT";
    formatCombo.setVisible (true);
    sampleRateCombo.setVisible (true);
    bitRateCombo.setVisible (mp3);
    bitDepthCombo.setVisible (! mp3);
    for (auto* combo : { &formatCombo, &bitDepthCombo, &bitRateCombo, &sampleRateCombo })
        combo->repaint();
    repaint();
}

void OtrOptionsPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A listener also hears of changes in child trees, hence the check that the change is on this
    // tree itself.
    if (tree == state
        && (property == OtrState::audioFormat || property == OtrState::bitDepth || property == OtrState::bitRate
            || property == OtrState::sampleRate))
        refresh();
}

void OtrOptionsPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff333333));
    const int width = std::max (getWidth() - 20, 0);
    const auto label = [&] (const juce::String& text, int y) { g.drawText (text, 20, y, width, 20, juce::Justification::centredLeft, true); };
    gfx::setFont (g, 25);
    label ("EXPORT OPTIONS", 20);
    gfx::setFont (g, 26);
    label ("FILE FORMAT", firstRow);
    label (secondRowLabel, secondRow);
    label ("SAMPLE RATE", thirdRow);
}

void OtrOptionsPanel::resized()
{
    formatCombo.setBounds (20, firstRow + 20, 120, 20);
    // Both combos take the same place, since refresh shows only one of them at a time.
    bitDepthCombo.setBounds (20, secondRow + 20, 120, 20);
    bitRateCombo.setBounds (20, secondRow + 20, 120, 20);
    sampleRateCombo.setBounds (20, thirdRow + 20, 120, 20);
}
} // namespace otr
